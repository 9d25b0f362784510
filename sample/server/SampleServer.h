#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>
#include <memory>

class LoopbackServer;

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
    // The faults injected so far, by name (FaultPlan::name).
    QMap<QString, int> faultCounts() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
