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
// buffers on the way, whichever way the request starts. (Redirects are
// FollowingReply's, each a request of its own.)
TEST(ReplyReadAhead, HoldsTheNetworkThreadNearItsReaderHoweverTheRequestStarts) {
    LoopbackServer server;
    const FloodReply flood = floodReply(qint64(256) << 20);
    server.setReply(QStringLiteral("flood"), flood.reply);
    constexpr qint64 kStopAt = 1 << 20;
    QNetworkAccessManager net;
    struct Case {
        const char* what;
        QByteArray method;
        // The reply's thread held this long right after the start: the
        // network thread has the answer in hand before that thread sends
        // anything after the request.
        unsigned long heldMs = 0;
    } cases[] = {
        {"a GET, started at once", "GET"},
        // Qt would start these from a queued call of the reply.
        {"a POST", "POST"},
        {"a custom request with a body", "PUT"},
        {"a GET whose thread is held right after the start", "GET", 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QNetworkRequest request{QUrl(server.url(QStringLiteral("flood")))};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("text/plain"));
        QNetworkReply* reply = ReplyReadAhead::start([&] {
            QNetworkReply* sent = c.method == "GET"    ? net.get(request)
                                  : c.method == "POST" ? net.post(request, QByteArray("body"))
                                                       : net.sendCustomRequest(request, c.method, "body");
            QThread::msleep(c.heldMs);
            return sent;
        });
        EXPECT_TRUE(heldNearItsReader(reply, flood, kStopAt));
        delete reply;
        ASSERT_TRUE(waitUntil([&] { return server.allHandled(); }, 30000));
    }
}

}  // namespace
