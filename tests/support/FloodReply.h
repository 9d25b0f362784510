#pragma once
// A reply that floods the connection: chunked, sent as fast as the client's
// side of the loopback takes it. It ends after `cap` bytes, so a client that
// holds it all fails its test instead of taking the machine's memory.
// `sent` counts the body bytes the server has handed to its socket: a client
// that reads only a little ahead of its limit stops it near that limit.
// Header-only, for the tests of every kind of download.

#include "tests/support/LoopbackServer.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>
#include <QtCore/QByteArray>
#include <QtNetwork/QNetworkReply>

#include <atomic>
#include <memory>

struct FloodReply {
    LoopbackServer::Reply reply;
    std::shared_ptr<std::atomic<qint64>> sent = std::make_shared<std::atomic<qint64>>(0);
};

inline FloodReply floodReply(qint64 cap, const QByteArray& contentType = "application/json") {
    FloodReply flood;
    flood.reply.raw =
        "HTTP/1.1 200 OK\r\nContent-Type: " + contentType + "\r\nTransfer-Encoding: chunked\r\n\r\n";
    // Runs on the server's thread.
    flood.reply.stream = [cap, sent = flood.sent](qint64 sentSoFar) {
        static const QByteArray piece = "10000\r\n" + QByteArray(0x10000, 'y') + "\r\n";
        sent->store(sentSoFar);
        return sentSoFar < cap ? piece : QByteArray("0\r\n\r\n");
    };
    return flood;
}

// Takes `reply`'s body as it comes and aborts it once past `stopAt` bytes.
// Held near its reader, the server could send little more than that and the
// socket buffers on the way (16 MiB at most).
inline ::testing::AssertionResult heldNearItsReader(QNetworkReply* reply, const FloodReply& flood,
                                                    qint64 stopAt) {
    qint64 taken = 0;
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        taken += reply->readAll().size();
        if (taken > stopAt) reply->abort();
    });
    if (!waitUntil([&] { return reply->isFinished(); }, 60000))
        return ::testing::AssertionFailure() << "the reply never finished";
    if (taken <= stopAt) return ::testing::AssertionFailure() << "ended after " << taken << " bytes";
    if (flood.sent->load() >= stopAt + (qint64(16) << 20))
        return ::testing::AssertionFailure()
               << "read far ahead of the reader: the server sent " << flood.sent->load() << " bytes";
    return ::testing::AssertionSuccess();
}
