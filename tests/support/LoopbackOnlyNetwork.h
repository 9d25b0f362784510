#pragma once

#include <QtCore/QString>

// The network of every test program: loopback and nothing else. The tests'
// main installs it before any test. Qt reaches a host that is not loopback
// only through an HTTP proxy on 127.0.0.1 whose port refuses at once, so no
// name is looked up and no packet leaves the machine, however slow or absent
// the machine's name server. Names reserved for tests and examples (*.test,
// *.example, *.invalid, *.localhost, example.com, .net and .org) are refused
// quietly: tests use them for a picture or a page that must fail. Any other
// host fails the test that asked for it. Under Qt, the program's own
// getaddrinfo and connect (defined beside this class, so they stand before
// libc's and the sanitizers') refuse whatever goes round the proxy.
class LoopbackOnlyNetwork {
public:
    enum class Host { loopback, reserved, outside };
    // "localhost", 127.0.0.0/8 and ::1 are loopback.
    static Host judge(const QString& host);

    // Idempotent. Aborts when the refusing port cannot be had.
    static void install();
    // The port on 127.0.0.1 that refuses every connection
    // (LoopbackServer::closedPort()).
    static quint16 refusingPort();

    // Fails the running test with `what`; with no test running, prints it and
    // marks the run failed (exitCode), or ends the program with 1 once main
    // has taken its exit code.
    static void reportOutside(const QString& what);
    // What main returns: `result`, or 1 when something left loopback while no
    // test ran.
    static int exitCode(int result);

    // Every getaddrinfo call the program made, whatever it asked: a fetch to a
    // reserved name must add none.
    static int nameLookups();
};
