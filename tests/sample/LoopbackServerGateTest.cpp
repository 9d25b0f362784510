// The loopback server's gates: a test orders replies by holding one back
// until another has landed, whatever the machine's speed.
#include "tests/support/LoopbackServer.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

TEST(LoopbackServerGate, AHeldReplyWaitsUntilReleasedAndLaterOnesGoAtOnce) {
    LoopbackServer server;
    ASSERT_NE(server.port(), 0);
    auto held = LoopbackServer::Reply::text("first");
    held.gate = QStringLiteral("first");
    server.setReply(QStringLiteral("/held"), held);
    server.setReply(QStringLiteral("/free"), LoopbackServer::Reply::text("second"));

    QNetworkAccessManager manager;
    QStringList landed;
    auto get = [&](const QString& path) {
        QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(server.url(path))));
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, &landed] {
            landed << QString::fromUtf8(reply->readAll());
            reply->deleteLater();
        });
    };
    get(QStringLiteral("held"));
    ASSERT_TRUE(waitUntil([&] { return server.heldCount(QStringLiteral("first")) == 1; }));
    get(QStringLiteral("free"));
    ASSERT_TRUE(waitUntil([&] { return landed.size() == 1; }));
    EXPECT_EQ(landed, QStringList({"second"}));
    // A reply counts as handled once written out, which the client may see
    // first: the count is waited for, not read at once.
    ASSERT_TRUE(waitUntil([&] { return server.handledCount() == 1; }));
    EXPECT_FALSE(server.allHandled());

    server.release(QStringLiteral("first"));
    EXPECT_EQ(server.heldCount(QStringLiteral("first")), 0);
    ASSERT_TRUE(waitUntil([&] { return landed.size() == 2; }));
    EXPECT_EQ(landed, QStringList({"second", "first"}));
    EXPECT_TRUE(server.allHandled());

    // Open, the gate holds nothing; closed again, it holds the next one.
    get(QStringLiteral("held"));
    ASSERT_TRUE(waitUntil([&] { return landed.size() == 3; }));
    server.hold(QStringLiteral("first"));
    get(QStringLiteral("held"));
    ASSERT_TRUE(waitUntil([&] { return server.heldCount(QStringLiteral("first")) == 1; }));
    EXPECT_EQ(landed.size(), 3);
    server.release(QStringLiteral("first"));
    ASSERT_TRUE(waitUntil([&] { return landed.size() == 4; }));
    EXPECT_EQ(landed.last(), QStringLiteral("first"));
}
