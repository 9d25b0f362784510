#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class SampleServer;
class UIDriver;
class UIWindow;

// The app as main starts it, in-process, against the sample server on
// loopback: the settings point the base address, the download host and the
// site address at the server. The caller owns the sandbox and the virtual
// clock, so that a second launch can reuse the sandbox.
class AppHarness {
public:
    struct Options {
        bool faults = false;
        quint64 faultSeed = 1;
        double faultRate = 0.2;
        int faultDelayMs = 35000;
        bool faultsPerRequest = false;  // see SampleServer::Options
        // The app's request time-out in seconds; 0 keeps the app's default.
        double timeoutSeconds = 0;
    };

    AppHarness();
    explicit AppHarness(const Options& options);
    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    // False (with the reason in error()) when the server did not start.
    bool started() const;
    QString error() const;
    SampleServer& server();
    // The sample server's own replies to `path` wait at the loopback's gate
    // `gate` (LoopbackServer::hold, release) until the path's handler is
    // cleared.
    void gateReplies(const QString& path, const QString& gate);

    // A fresh launch through the app's entry; an earlier window is closed first.
    std::shared_ptr<UIWindow> launch();
    std::shared_ptr<UIWindow> window() const;
    // Closes the window and drops the app-wide state of the run.
    void close();

    // Runs the app until it is idle: the virtual clock's due work, then every
    // request the server has seen answered and delivered, again while that
    // causes new requests. Real time only as a guard against a hang.
    void settle(UIDriver& driver);

    // The paths the server saw, in order, without the leading "/".
    QStringList requestPaths() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
