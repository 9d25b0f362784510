#include "platform/kits/ReplyReadAhead.h"

#include "tests/support/FloodReply.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>
#include <QtCore/QThread>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace {

// A flood against a reader that takes the body as it comes and stops at
// 1 MiB: bounded, the server can send little more than that and the socket
// buffers on the way, whichever way the request starts.
TEST(ReplyReadAhead, HoldsTheNetworkThreadNearItsReaderHoweverTheRequestStarts) {
    LoopbackServer server;
    const FloodReply flood = floodReply(qint64(256) << 20);
    server.setReply(QStringLiteral("flood"), flood.reply);
    LoopbackServer::Reply toFlood = LoopbackServer::Reply::json({}, 302);
    toFlood.headers.append(qMakePair(QByteArray("Location"), server.url(QStringLiteral("flood")).toUtf8()));
    server.setReply(QStringLiteral("moved"), toFlood);
    constexpr qint64 kStopAt = 1 << 20;
    QNetworkAccessManager net;
    struct Case {
        const char* what;
        QByteArray method;
        const char* path;
        bool askedToFollow = false;
        // The reply's thread held this long right after the start: the
        // network thread has the answer in hand before that thread sends
        // anything after the request.
        unsigned long heldMs = 0;
    } cases[] = {
        {"a GET, started at once", "GET", "flood"},
        {"a POST, started later from the event loop", "POST", "flood"},
        {"a redirect followed, its request started later again", "GET", "moved"},
        {"a POST redirected", "POST", "moved"},
        // Followed once the reader allows it: later still.
        {"a redirect the reader allows", "GET", "moved", true},
        {"a POST redirect the reader allows", "POST", "moved", true},
        {"a GET whose thread is held right after the start", "GET", "flood", false, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QNetworkRequest request{QUrl(server.url(QString::fromLatin1(c.path)))};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("text/plain"));
        if (c.askedToFollow)
            request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                 QNetworkRequest::UserVerifiedRedirectPolicy);
        QNetworkReply* reply = ReplyReadAhead::start([&] {
            QNetworkReply* sent =
                c.method == "GET" ? net.get(request) : net.post(request, QByteArray("body"));
            QThread::msleep(c.heldMs);
            return sent;
        });
        QObject::connect(reply, &QNetworkReply::redirected, reply,
                         [reply] { Q_EMIT reply->redirectAllowed(); });
        qint64 taken = 0;
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
            taken += reply->readAll().size();
            if (taken > kStopAt) reply->abort();
        });
        ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }, 60000));
        EXPECT_GT(taken, kStopAt);
        EXPECT_LT(flood.sent->load(), kStopAt + (qint64(16) << 20)) << "read far ahead of the reader";
        delete reply;
        ASSERT_TRUE(waitUntil([&] { return server.allHandled(); }, 30000));
    }
}

}  // namespace
