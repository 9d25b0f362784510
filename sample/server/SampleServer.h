#pragma once

#include "tests/support/LoopbackServer.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <memory>

// The sample server: the fixtures' router behind a loopback HTTP server,
// with an optional fault mode and a request log (one JSON line per request).
class SampleServer {
public:
    struct Options {
        QString fixturesDir;
        quint16 port = 0;  // 0: a free port
        QString logFile;   // empty: no log file
        bool faults = false;
        quint64 faultSeed = 1;
        double faultRate = 0.2;
        int faultDelayMs = 35000;  // longer than the app's default time-out
        // Faults drawn per request (path and its count) instead of in arrival
        // order, so that a walk replays whatever order concurrent requests take.
        bool faultsPerRequest = false;
    };

    explicit SampleServer(const Options& options);
    ~SampleServer();
    SampleServer(const SampleServer&) = delete;
    SampleServer& operator=(const SampleServer&) = delete;

    // Loads the fixtures and listens; false with a message on failure.
    bool start(QString* error);
    quint16 port() const;
    QString baseUrl() const;
    LoopbackServer& loopback();
    // What the server answers `request` with, as it would unasked: the
    // fixtures' reply, what the request changes kept, the log and the fault
    // mode applied. For a handler of the loopback's own that wraps the
    // sample's answer (one that loses the connection after the server did
    // its work, say). Call on the server's thread, from such a handler.
    LoopbackServer::Reply answer(const LoopbackServer::Request& request);
    // The faults injected so far, by name (FaultPlan::name).
    QMap<QString, int> faultCounts() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
