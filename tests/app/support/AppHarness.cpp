/*
 * Runs the app in-process against a local sample server. The constructor starts the server and
 * points the app's settings at its address. launch() clears the account and answer-mark records
 * and builds a fresh window. settle() pumps the driver until the app's replies have landed, and
 * close() and the destructor tear the window down. Callers check started() before launching, and
 * error() holds the server's reason for failing to start.
 */
#include "tests/app/support/AppHarness.h"

#include "api/records/AccountContext.h"
#include "api/records/AnswerMarksStore.h"
#include "app/AppEntry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIWindow.h"
#include "sample/server/SampleServer.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/WaitUntil.h"

struct AppHarness::Impl {
    std::unique_ptr<SampleServer> server;
    bool started = false;
    QString error;
    std::shared_ptr<UIWindow> window;
    // Bounds each wait inside settle().
    int timeoutGuardMs = 5000;
};

AppHarness::AppHarness() : AppHarness(Options()) {}

AppHarness::AppHarness(const Options& options) : d(std::make_unique<Impl>()) {
    SampleServer::Options o;
    o.fixturesDir = QStringLiteral(ZEPH_SAMPLE_FIXTURES_DIR);
    o.faults = options.faults;
    o.faultSeed = options.faultSeed;
    o.faultRate = options.faultRate;
    o.faultDelayMs = options.faultDelayMs;
    o.faultsPerRequest = options.faultsPerRequest;
    d->server = std::make_unique<SampleServer>(o);
    d->started = d->server->start(&d->error);
    // On a failed start, no setting is pointed at the server.
    if (!d->started) return;
    // A stalled reply outlasts the time-out; the guard outlasts both.
    d->timeoutGuardMs = std::max(5000, options.faults ? options.faultDelayMs + 5000 : 0);
    const QString address = d->server->baseUrl();
    Settings::set(QStringLiteral("api.baseUrl"), address);
    Settings::set(QStringLiteral("api.downloadHost"), address);
    Settings::set(QStringLiteral("share.siteUrl"), address);
    // Zero or a negative value keeps the app's own time-outs.
    if (options.timeoutSeconds > 0) {
        Settings::set(QStringLiteral("api.timeout"), options.timeoutSeconds);
        Settings::set(QStringLiteral("imageLoader.timeout"), options.timeoutSeconds);
    }
}

AppHarness::~AppHarness() {
    // Resetting the settings after closing means the next harness starts from the defaults, not
    // from this server's address.
    close();
    Settings::reset();
}

bool AppHarness::started() const {
    return d->started;
}
QString AppHarness::error() const {
    return d->error;
}
SampleServer& AppHarness::server() {
    return *d->server;
}
void AppHarness::gateReplies(const QString& path, const QString& gate) {
    SampleServer& sample = *d->server;
    // Each reply for the path is the sample server's usual answer, held behind the named gate.
    sample.loopback().setHandler(path, [&sample, gate](const LoopbackServer::Request& request) {
        LoopbackServer::Reply reply = sample.answer(request);
        reply.gate = gate;
        return reply;
    });
}

std::shared_ptr<UIWindow> AppHarness::launch() {
    // Closing first makes a second launch replace the window rather than leave two.
    close();
    // What the records read of the device is the app's to install: nothing
    // left from an earlier test of the process may stand in for it.
    AccountContext::setCurrent(nullptr);
    AnswerMarksStore::setCurrent(nullptr);
    d->window = AppEntry::launch({});
    return d->window;
}

std::shared_ptr<UIWindow> AppHarness::window() const {
    return d->window;
}

void AppHarness::close() {
    // Without a window this does nothing, so the application is reset only after a launch.
    if (!d->window) return;
    d->window->setRootViewController(nullptr);
    d->window->setHidden(true);
    d->window.reset();
    UIApplication::sharedApplication().resetForTesting();
}

void AppHarness::settle(UIDriver& driver) {
    // A delivered reply may send the next request (a page, a picture): again
    // until a round starts nothing new.
    // A display pass may start loads of its own (a row's picture).
    for (int round = 0; round < 100; ++round) {
        driver.settle();
        if (!settleUntilIdle(AppEntry::repliesLanded, d->timeoutGuardMs)) break;
        driver.settle();
        if (AppEntry::repliesLanded()) break;
    }
}

QStringList AppHarness::requestPaths() const {
    QStringList paths;
    // A server that never started leaves the list empty.
    if (!d->started) return paths;
    for (const auto& request : d->server->loopback().requests()) {
        QString path = QString::fromUtf8(request.path);
        while (path.startsWith(QLatin1Char('/'))) path.remove(0, 1);
        paths << path;
    }
    return paths;
}
