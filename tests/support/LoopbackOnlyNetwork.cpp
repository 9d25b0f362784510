/*
 * Keeps the test process on loopback in two layers. A Qt application proxy factory lets loopback
 * hosts connect directly and sends every other host to a refusing port on 127.0.0.1. getaddrinfo
 * and connect, defined in the program itself, catch whatever goes around the proxy. judge sorts
 * hosts into loopback, names reserved for tests, and outside, and only outside hosts are reported.
 * reportOutside fails the running test, or between tests prints and flags the process so exitCode
 * returns 1; after exitCode has run, a later stray ends the process at once.
 */
#include "tests/support/LoopbackOnlyNetwork.h"

#include "tests/support/LoopbackServer.h"

#include <QtCore/QByteArray>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkProxy>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

// Counts every getaddrinfo call, whatever its outcome; read through nameLookups.
std::atomic<int> g_nameLookups{0};
// Set by a stray that happened while no test was running.
std::atomic<bool> g_strayed{false};
// Set once exitCode has run; after that the exit code can no longer carry a stray, so
// reportOutside exits directly.
std::atomic<bool> g_exitTaken{false};

bool isLoopbackAddress(const QHostAddress& address) {
    if (address.isLoopback()) return true;
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);  // ::ffff:a.b.c.d too
    return mapped && (v4 >> 24) == 127;
}

// Answers Qt's every question "which proxy for this host": none for
// loopback, the refusing port for everything else.
class RefusingProxyFactory : public QNetworkProxyFactory {
public:
    // Listening sockets and queries with no host get no proxy, so the test servers can bind.
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        const auto type = query.queryType();
        const QString host = query.peerHostName();
        if (type == QNetworkProxyQuery::TcpServer || type == QNetworkProxyQuery::SctpServer || host.isEmpty())
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        // Loopback connects directly. An outside host is reported and then refused. A reserved
        // name is refused without a report, so a load meant to fail simply fails.
        switch (LoopbackOnlyNetwork::judge(host)) {
            case LoopbackOnlyNetwork::Host::loopback:
                return {QNetworkProxy(QNetworkProxy::NoProxy)};
            case LoopbackOnlyNetwork::Host::outside:
                LoopbackOnlyNetwork::reportOutside(
                    type == QNetworkProxyQuery::UrlRequest
                        ? query.url().toString()
                        : QStringLiteral("%1 port %2").arg(host).arg(query.peerPort()));
                break;
            case LoopbackOnlyNetwork::Host::reserved:
                break;
        }
        // A literal address: Qt connects to it without looking a name up.
        return {QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"),
                              LoopbackOnlyNetwork::refusingPort())};
    }
};

// RTLD_NEXT finds the definition after this program's own. If there is none, the call cannot go
// on, so the process aborts.
template <typename F>
F realFunction(const char* name) {
    // The next definition after the program's own: the sanitizer's
    // interceptor when there is one, else libc's.
    void* f = dlsym(RTLD_NEXT, name);
    if (!f) {
        std::fprintf(stderr, "loopback-only network: no %s after the program's own\n", name);
        std::abort();
    }
    return reinterpret_cast<F>(f);
}

}  // namespace

// Worked examples: "[::1]" loses its brackets and "localhost." its trailing dot. Literal addresses
// are loopback or outside, never reserved. "img.test" is reserved by its last label, but "test"
// alone has no dot and ends as outside.
LoopbackOnlyNetwork::Host LoopbackOnlyNetwork::judge(const QString& given) {
    QString host = given.toLower();
    if (host.startsWith(u'[') && host.endsWith(u']')) host = host.mid(1, host.size() - 2);
    if (host.endsWith(u'.')) host.chop(1);
    if (host == QLatin1String("localhost")) return Host::loopback;
    QHostAddress address;
    if (address.setAddress(host)) return isLoopbackAddress(address) ? Host::loopback : Host::outside;
    // The names set aside for tests, examples and what must not resolve
    // (RFC 2606, RFC 6761); a single label is no such name.
    static const char* const tlds[] = {"test", "example", "invalid", "localhost"};
    static const char* const domains[] = {"example.com", "example.net", "example.org"};
    const qsizetype dot = host.lastIndexOf(u'.');
    // dot > 0 also rejects a host such as ".test", whose only dot is its first character.
    if (dot > 0) {
        const QStringView tld = QStringView(host).mid(dot + 1);
        for (const char* t : tlds)
            if (tld == QLatin1String(t)) return Host::reserved;
    }
    for (const char* d : domains) {
        const QLatin1String domain(d);
        // "cdn.example.com" matches because the character before the suffix is '.';
        // "badexample.com" does not, since that character is 'd'.
        if (host == domain || (host.endsWith(domain) && host.at(host.size() - domain.size() - 1) == u'.'))
            return Host::reserved;
    }
    return Host::outside;
}

void LoopbackOnlyNetwork::install() {
    static std::once_flag once;
    // call_once installs the factory a single time, however often install is called.
    std::call_once(once, [] {
        // Aborts rather than point the proxy at port 0.
        if (refusingPort() == 0) {
            std::fprintf(stderr, "loopback-only network: no refusing port\n");
            std::abort();
        }
        // Qt takes ownership of the factory passed here.
        QNetworkProxyFactory::setApplicationProxyFactory(new RefusingProxyFactory);
    });
}

quint16 LoopbackOnlyNetwork::refusingPort() {
    return LoopbackServer::closedPort();
}

void LoopbackOnlyNetwork::reportOutside(const QString& what) {
    const QByteArray text = what.toUtf8();
    const char* const advice =
        "tests reach only loopback; a picture or page that must fail takes a name reserved for tests, "
        "such as img.test";
    // During a test the stray is a nonfatal failure of that test and nothing more.
    if (::testing::UnitTest::GetInstance()->current_test_info()) {
        ADD_FAILURE() << "left loopback: " << text.constData() << " (" << advice << ")";
        return;
    }
    std::fprintf(stderr, "left loopback while no test ran: %s (%s)\n", text.constData(), advice);
    g_strayed = true;
    // std::_Exit ends the process without running destructors or atexit handlers.
    if (g_exitTaken) std::_Exit(1);
}

// Returns 1 if any stray happened outside a test, otherwise result unchanged.
int LoopbackOnlyNetwork::exitCode(int result) {
    g_exitTaken = true;
    return g_strayed ? 1 : result;
}

int LoopbackOnlyNetwork::nameLookups() {
    return g_nameLookups.load();
}

// The tripwire under Qt: whatever reaches the resolver or the socket layer
// without the proxy. Defined in the program itself, these stand before libc's
// definitions and the sanitizers' interceptors, which they call in turn.
extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result) {
    using Real = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    // Resolved once, on the first call.
    static const Real real = realFunction<Real>("getaddrinfo");
    ++g_nameLookups;
    // A null node passes through. Any name that is not loopback, including a reserved one, is
    // reported and answered with EAI_NONAME without reaching the resolver.
    if (node && LoopbackOnlyNetwork::judge(QString::fromUtf8(node)) != LoopbackOnlyNetwork::Host::loopback) {
        LoopbackOnlyNetwork::reportOutside(
            QStringLiteral("a name lookup of %1").arg(QString::fromUtf8(node)));
        return EAI_NONAME;
    }
    return real(node, service, hints, result);
}

extern "C" int connect(int fd, const sockaddr* address, socklen_t length) {
    using Real = int (*)(int, const sockaddr*, socklen_t);
    static const Real real = realFunction<Real>("connect");
    char text[INET6_ADDRSTRLEN] = "?";
    int port = 0;
    bool outside = false;
    // Each family's length is checked before the cast. Other families, and addresses too short for
    // their family, pass through unreported.
    if (address && address->sa_family == AF_INET && length >= socklen_t(sizeof(sockaddr_in))) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(address);
        outside = (ntohl(in->sin_addr.s_addr) >> 24) != 127;
        ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        port = ntohs(in->sin_port);
    } else if (address && address->sa_family == AF_INET6 && length >= socklen_t(sizeof(sockaddr_in6))) {
        const auto* in = reinterpret_cast<const sockaddr_in6*>(address);
        // Byte 12 is the first IPv4 byte of a v4-mapped address, so ::ffff:127.x.y.z counts as
        // loopback.
        outside = !IN6_IS_ADDR_LOOPBACK(&in->sin6_addr) &&
                  !(IN6_IS_ADDR_V4MAPPED(&in->sin6_addr) && in->sin6_addr.s6_addr[12] == 127);
        ::inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text);
        port = ntohs(in->sin6_port);
    }
    if (outside) {
        LoopbackOnlyNetwork::reportOutside(QStringLiteral("a connection to %1 port %2").arg(text).arg(port));
        // Fails as an unreachable network without calling the real connect.
        errno = ENETUNREACH;
        return -1;
    }
    return real(fd, address, length);
}
