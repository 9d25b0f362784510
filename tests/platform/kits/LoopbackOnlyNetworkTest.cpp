#include "tests/support/LoopbackOnlyNetwork.h"

#include "platform/kits/HttpImageSource.h"
#include "platform/kits/UIWebView.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/WaitUntil.h"

#include <QtNetwork/QHostInfo>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QTcpSocket>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>

// The test programs' network: what reaches loopback, what is refused at once
// and quietly (names reserved for tests), and what also fails the test that
// asked for it.

namespace {

using Host = LoopbackOnlyNetwork::Host;

struct PageEnd : UIWebViewDelegate {
    std::optional<Error> error;
    bool finished = false;
    Implemented webViewDidFinishLoad(UIWebView&) override {
        finished = true;
        return Implemented::yes;
    }
    Implemented didFailLoadWithError(UIWebView&, const Error& e) override {
        error = e;
        return Implemented::yes;
    }
};

// One way a test program reaches a host: true when it got through.
using Reach = std::function<bool(const QString& url)>;

bool fetchPicture(const QString& url) {
    HttpImageSource source;
    std::optional<Result<QByteArray>> got;
    source.fetch(QUrl(url), [&](Result<QByteArray> bytes) { got = std::move(bytes); });
    EXPECT_TRUE(waitUntil([&] { return got.has_value(); })) << url.toStdString();
    return got && got->ok();
}

bool loadPage(const QString& url) {
    auto web = UIWebView::create(CGRect(0, 0, 320, 200));
    auto end = std::make_shared<PageEnd>();
    web->setDelegate(end);
    web->loadRequest(QUrl(url));
    EXPECT_TRUE(waitUntil([&] { return end->finished || end->error; })) << url.toStdString();
    return end->finished;
}

// The failures `run` reports on any thread, caught rather than failing the test.
QStringList failuresOf(const std::function<void()>& run) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter spy(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
        run();
    }
    QStringList messages;
    for (int i = 0; i < results.size(); ++i)
        messages << QString::fromUtf8(results.GetTestPartResult(i).message());
    return messages;
}

bool openSocket(const QString& url) {
    const QUrl u(url);
    QTcpSocket socket;
    socket.connectToHost(u.host(), quint16(u.port(80)));
    EXPECT_TRUE(waitUntil([&] {
        return socket.state() == QAbstractSocket::ConnectedState ||
               socket.state() == QAbstractSocket::UnconnectedState;
    })) << url.toStdString();
    return socket.state() == QAbstractSocket::ConnectedState;
}

}  // namespace

TEST(LoopbackOnlyNetwork, JudgesEachHost) {
    const struct {
        const char* host;
        Host verdict;
    } cases[] = {
        {"127.0.0.1", Host::loopback},
        {"127.8.9.10", Host::loopback},
        {"::1", Host::loopback},
        {"[::1]", Host::loopback},
        {"::ffff:127.0.0.1", Host::loopback},
        {"localhost", Host::loopback},
        {"LocalHost.", Host::loopback},
        {"img.test", Host::reserved},
        {"IMG.TEST.", Host::reserved},
        {"a.b.test", Host::reserved},
        {"site.example", Host::reserved},
        {"img.example.invalid", Host::reserved},
        {"app.localhost", Host::reserved},
        {"example.com", Host::reserved},
        {"img.example.com", Host::reserved},
        {"example.net", Host::reserved},
        {"news.example.org", Host::reserved},
        // A single label, a look-alike of a reserved name, a real-looking
        // name, an address off this machine: outside.
        {"img", Host::outside},
        {"x", Host::outside},
        {"test", Host::outside},
        {"example", Host::outside},
        {"localhost.com", Host::outside},
        {"myexample.com", Host::outside},
        {"example.com.cn", Host::outside},
        {"img.testing", Host::outside},
        {"img.zephyrine.com", Host::outside},
        {"8.8.8.8", Host::outside},
        {"192.168.1.1", Host::outside},
        {"0.0.0.0", Host::outside},
        {"2001:db8::1", Host::outside},
        {"::ffff:10.0.0.1", Host::outside},
        {"", Host::outside},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(LoopbackOnlyNetwork::judge(QString::fromUtf8(c.host)), c.verdict);
    }
}

// A picture, a page or a bare socket at loopback gets through.
TEST(LoopbackOnlyNetwork, LoopbackIsReached) {
    LoopbackServer server;
    server.setReply(QStringLiteral("pic.png"), LoopbackServer::Reply::text("bytes", 200, "image/png"));
    server.setReply(QStringLiteral("page"), LoopbackServer::Reply::text("<p>page</p>"));
    EXPECT_TRUE(fetchPicture(server.url(QStringLiteral("pic.png"))));
    EXPECT_TRUE(loadPage(server.url(QStringLiteral("page"))));
    EXPECT_TRUE(openSocket(server.baseUrl()));
    EXPECT_EQ(server.requests(QStringLiteral("/pic.png")).size(), 1);
    EXPECT_EQ(server.requests(QStringLiteral("/page")).size(), 1);
}

// Every other host is refused at once, without a name looked up; one that is
// not reserved for tests also fails the test, naming what it asked for.
TEST(LoopbackOnlyNetwork, EveryOtherHostIsRefusedWithoutALookup) {
    // What the failure names: the address asked for, or the socket's host and port.
    const struct {
        const char* what;
        Reach reach;
        const char* url;
        const char* named;  // null for a name reserved for tests
    } cases[] = {
        {"picture", fetchPicture, "http://img.test/a.png", nullptr},
        {"picture", fetchPicture, "https://img.example.com/a.png", nullptr},
        {"picture", fetchPicture, "http://img/a.png", "http://img/a.png"},
        {"picture", fetchPicture, "https://203.0.113.7/a.png", "https://203.0.113.7/a.png"},
        {"page", loadPage, "https://example.org/", nullptr},
        {"page", loadPage, "http://news.test/page", nullptr},
        {"page", loadPage, "http://news/page", "http://news/page"},
        {"socket", openSocket, "http://chat.test:5222", nullptr},
        {"socket", openSocket, "http://chat:5222", "chat port 5222"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + c.url);
        const QString url = QString::fromUtf8(c.url);
        const int lookups = LoopbackOnlyNetwork::nameLookups();
        bool through = true;
        auto reach = [&] { through = c.reach(url); };
        if (!c.named) {
            reach();
        } else {
            EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(reach(), std::string("left loopback: ") + c.named);
        }
        EXPECT_FALSE(through);
        EXPECT_EQ(LoopbackOnlyNetwork::nameLookups(), lookups);
    }
}

// Below Qt, a lookup of any name but loopback's and a connection to an
// address off this machine fail the test and are refused; loopback passes.
TEST(LoopbackOnlyNetwork, WhatGoesRoundTheProxyIsCaughtBelowIt) {
    addrinfo* found = nullptr;
    int rc = 0;
    EXPECT_NONFATAL_FAILURE(rc = ::getaddrinfo("img.test", "80", nullptr, &found),
                            "a name lookup of img.test");
    EXPECT_EQ(rc, EAI_NONAME);
    addrinfo hints{};
    hints.ai_flags = AI_NUMERICHOST;
    hints.ai_socktype = SOCK_STREAM;
    ASSERT_EQ(::getaddrinfo("127.0.0.1", "80", &hints, &found), 0);
    ::freeaddrinfo(found);

    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in outside{};
    outside.sin_family = AF_INET;
    outside.sin_port = htons(80);
    ::inet_pton(AF_INET, "203.0.113.7", &outside.sin_addr);
    int error = 0;
    auto connectOutside = [&] {
        rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&outside), sizeof outside);
        error = errno;
    };
    EXPECT_NONFATAL_FAILURE(connectOutside(), "a connection to 203.0.113.7 port 80");
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(error, ENETUNREACH);

    // The refusing port itself: loopback, refused at once.
    sockaddr_in refusing{};
    refusing.sin_family = AF_INET;
    refusing.sin_port = htons(LoopbackOnlyNetwork::refusingPort());
    refusing.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_NE(LoopbackOnlyNetwork::refusingPort(), 0);
    rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&refusing), sizeof refusing);
    error = errno;
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(error, ECONNREFUSED);
    ::close(fd);

    const int fd6 = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd6, 0);
    sockaddr_in6 outside6{};
    outside6.sin6_family = AF_INET6;
    outside6.sin6_port = htons(443);
    ::inet_pton(AF_INET6, "2001:db8::1", &outside6.sin6_addr);
    auto connectOutside6 = [&] {
        rc = ::connect(fd6, reinterpret_cast<const sockaddr*>(&outside6), sizeof outside6);
        error = errno;
    };
    EXPECT_NONFATAL_FAILURE(connectOutside6(), "a connection to 2001:db8::1 port 443");
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(error, ENETUNREACH);
    ::close(fd6);
}

// Qt's own ways round the proxy meet the same: a lookup through QHostInfo,
// a socket told to use no proxy.
TEST(LoopbackOnlyNetwork, QtsWaysRoundTheProxyAreCaughtToo) {
    QHostInfo info;
    auto lookUp = [&] { info = QHostInfo::fromName(QStringLiteral("pictures.zephyrine.com")); };
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(lookUp(), "a name lookup of pictures.zephyrine.com");
    EXPECT_NE(info.error(), QHostInfo::NoError);
    EXPECT_TRUE(info.addresses().isEmpty());

    // Qt tries an unreachable address again: each try is caught.
    QTcpSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    const QStringList failures = failuresOf([&] {
        socket.connectToHost(QStringLiteral("203.0.113.7"), 80);
        EXPECT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }));
    });
    ASSERT_FALSE(failures.isEmpty());
    for (const QString& failure : failures)
        EXPECT_TRUE(failure.contains(QStringLiteral("left loopback: a connection to 203.0.113.7 port 80")))
            << failure.toStdString();
    EXPECT_EQ(socket.error(), QAbstractSocket::NetworkError);
}
