#include "api/records/UserModel.h"
#include "feed/CategoryViewController.h"
#include "feed/HomeViewController.h"
#include "feed/views/TopView.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/ArchiveJson.h"
#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/persistence/KeyedArchiver.h"
#include "platform/persistence/Sandbox.h"
#include "platform/persistence/SqliteDatabase.h"
#include "platform/ui/LiveObjectCount.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"
#include "sample/server/SampleServer.h"
#include "shell/stores/CacheRoleModel.h"
#include "shell/stores/SqliteInterface.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/walker/RandomWalker.h"
#include "widgets/ArrowButton.h"

#include <QtCore/qlogging.h>
#include <gtest/gtest.h>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTextStream>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <thread>

// The walk's size comes from the environment, so that one program serves CI
// and long runs:
//   ZEPH_WALK_SEED=N   walk that one seed (a replay);
//   ZEPH_WALK_SEEDS=N  else walk seeds 1 to N (default 3);
//   ZEPH_WALK_STEPS=N  steps per seed (default 1500; 10000 or more for a long run);
//   ZEPH_WALK_VERBOSE  print every step.

namespace {

struct WalkPlan {
    QList<quint64> seeds;
    int steps = 1500;
};

WalkPlan walkPlanFromEnvironment() {
    WalkPlan plan;
    bool ok = false;
    const int steps = qEnvironmentVariableIntValue("ZEPH_WALK_STEPS", &ok);
    if (ok && steps > 0) plan.steps = steps;
    const QByteArray one = qgetenv("ZEPH_WALK_SEED");
    const quint64 seed = one.toULongLong(&ok);
    if (!one.isEmpty() && ok) {
        plan.seeds = {seed};
        return plan;
    }
    int count = qEnvironmentVariableIntValue("ZEPH_WALK_SEEDS", &ok);
    if (!ok || count <= 0) count = 3;
    for (int i = 1; i <= count; ++i) plan.seeds << quint64(i);
    return plan;
}

QString replayCommand(quint64 seed, int steps) {
    return QStringLiteral("QT_QPA_PLATFORM=offscreen ZEPH_WALK_SEED=%1 ZEPH_WALK_STEPS=%2 %3")
        .arg(seed)
        .arg(steps)
        .arg(QCoreApplication::applicationFilePath());
}

// What a crash leaves behind: the walk's trail and how to replay it.
struct WalkCrashScene {
    RandomWalker* walker = nullptr;
    QString folder;
    QString replay;
};
WalkCrashScene walkCrashScene;

void walkCrashHandler(int signal) {
    // Not async-signal-safe, but the process is going down anyway and the
    // trail is what makes the crash worth having.
    if (walkCrashScene.walker) {
        walkCrashScene.walker->dumpTrail(walkCrashScene.folder);
        std::fprintf(stderr, "\nwalk: crashed (signal %d) after step %d\n", signal,
                     walkCrashScene.walker->stepsTaken());
        for (const QString& line : walkCrashScene.walker->lastSteps())
            std::fprintf(stderr, "  %s\n", qPrintable(line));
        std::fprintf(stderr, "walk: trail in %s\nwalk: replay with\n  %s\n",
                     qPrintable(walkCrashScene.folder), qPrintable(walkCrashScene.replay));
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Arms the crash handler, and a watchdog that aborts (through the handler)
// when one step takes longer than any step can: a hang leaves its trail too.
class WalkCrashGuard {
public:
    WalkCrashGuard(RandomWalker& walker, const QString& folder, const QString& replay) : walker_(walker) {
        walkCrashScene = {&walker, folder, replay};
        for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(s, walkCrashHandler);
        watchdog_ = std::thread([this] {
            int lastStep = -1;
            auto lastMove = std::chrono::steady_clock::now();
            std::unique_lock lock(mutex_);
            while (!stop_) {
                wake_.wait_for(lock, std::chrono::seconds(1));
                const int step = walker_.stepsTaken();
                const auto now = std::chrono::steady_clock::now();
                if (step != lastStep) {
                    lastStep = step;
                    lastMove = now;
                } else if (now - lastMove > kWalkStepLimit) {
                    std::fprintf(stderr, "walk: step %d has run for over %lld s\n", step + 1,
                                 static_cast<long long>(kWalkStepLimit.count()));
                    std::abort();
                }
            }
        });
    }
    ~WalkCrashGuard() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        watchdog_.join();
        walkCrashScene = {};
        for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(s, SIG_DFL);
    }

private:
    static constexpr std::chrono::seconds kWalkStepLimit{120};
    RandomWalker& walker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread watchdog_;
};

// Constraint conflicts the app reports while it is walked: each is a layout
// that cannot be met, so the walk counts them as faults.
struct WalkConflictLog {
    const RandomWalker* walker = nullptr;
    QStringList seen;
    QtMessageHandler previous = nullptr;
};
WalkConflictLog walkConflictLog;

void walkMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QStringLiteral("constraint conflict")))
        walkConflictLog.seen << QStringLiteral("step %1: %2")
                                    .arg(walkConflictLog.walker ? walkConflictLog.walker->stepsTaken() : 0)
                                    .arg(message);
    if (walkConflictLog.previous) walkConflictLog.previous(type, context, message);
}

class WalkConflictWatch {
public:
    WalkConflictWatch() {
        walkConflictLog = {};
        walkConflictLog.previous = qInstallMessageHandler(walkMessageHandler);
    }
    ~WalkConflictWatch() {
        qInstallMessageHandler(walkConflictLog.previous);
        walkConflictLog = {};
    }
    void follow(const RandomWalker& walker) { walkConflictLog.walker = &walker; }
    const QStringList& seen() const { return walkConflictLog.seen; }
};

// An archive that reads, holding a value or, once cleared (the account after
// a logout), nothing.
bool walkArchiveReads(const QString& path) {
    QByteArray bytes;
    if (!atomic_file::read(path, &bytes)) return false;
    const auto body = archive_json::readDocument(bytes, QString::fromLatin1(KeyedArchiver::kFormat),
                                                 KeyedArchiver::kVersion, path);
    return body && archive_json::fromJson(body->value(QStringLiteral("root"))).has_value();
}

// Every store the app keeps in the sandbox still reads.
QStringList unreadableStores() {
    QStringList bad;
    const QDir documents(Sandbox::documentsDir());
    for (const QString& name : documents.entryList({QStringLiteral("*.data")}, QDir::Files))
        if (!walkArchiveReads(documents.filePath(name))) bad << name;
    const QDir caches(KeyValueCache::shared()->folder());
    for (const QString& name : caches.entryList(QDir::Files)) {
        QFile file(caches.filePath(name));
        if (!file.open(QIODevice::ReadOnly) || !QJsonDocument::fromJson(file.readAll()).isObject())
            bad << QStringLiteral("cache entry ") + name;
    }
    if (QFile::exists(SqliteInterface::filePathWithDBName(CacheRoleModel::databaseName()))) {
        auto db = SqliteInterface::connectDBWithName(CacheRoleModel::databaseName());
        if (!db) {
            bad << CacheRoleModel::databaseName();
        } else if (!db->execute(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
            bad << CacheRoleModel::databaseName() + QStringLiteral(" (query)");
        }
    }
    return bad;
}

// Failures recorded so far in the running test (each seed counts its own).
int walkFailureCount() {
    const auto* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int failed = 0;
    for (int i = 0; i < result->total_part_count(); ++i)
        if (result->GetTestPartResult(i).failed()) ++failed;
    return failed;
}

// Slack for what a walk may leave on purpose: cells kept for reuse, pages
// loaded into the roots' lists.
constexpr qint64 kWalkViewSlack = 400;
constexpr qint64 kWalkControllerSlack = 3;

// The home keeps one page per column, each with its rows once shown, and the
// walk may add columns: that is kept on purpose, not leaked. Before each count
// the pages are rebuilt, so both counts see fresh pages; the pages dropped
// must then be gone, else one keeps itself. Returns the column count, and in
// `kept` the classes of dropped pages still alive.
qsizetype rebuildHomePages(AppHarness& app, UIDriver& driver, QStringList* kept = nullptr) {
    auto home = std::dynamic_pointer_cast<HomeViewController>(view_tree::firstTabRoot(*app.window()));
    if (!home) return 0;
    std::vector<std::weak_ptr<UIViewController>> old(home->subViewControllers().begin(),
                                                     home->subViewControllers().end());
    home->loadContent();
    // The pager's slides and the pages' fades run out.
    driver.advance(5);
    app.settle(driver);
    if (kept)
        for (const auto& page : old)
            if (auto alive = page.lock()) *kept << view_tree::screenName(*alive);
    return qsizetype(home->subViewControllers().size());
}

void walkOneSeed(quint64 seed, int steps) {
    UIScreen::mainScreen().resetToDefault();
    TestSandbox sandbox;
    VirtualTime time;
    // The app's own draws (hot keys, shuffles) follow the seed too: else a
    // replay walks another path.
    Random::shared().seed(seed);
    AppHarness::Options options;
    options.faults = true;
    options.faultSeed = seed;
    options.faultRate = 0.2;
    options.faultsPerRequest = true;
    // A stall outlasts the app's time-out; both are short, as real time passes.
    options.timeoutSeconds = 1.0;
    options.faultDelayMs = 1500;
    WalkConflictWatch conflicts;
    AppHarness app(options);
    ASSERT_TRUE(app.started()) << app.error().toStdString();
    UIDriver driver;
    const QString replay = replayCommand(seed, steps);
    const QString folder = testOutputPath(QStringLiteral("walk-seed-%1").arg(seed));
    std::printf("walk: seed %llu, %d steps; replay with\n  %s\n", static_cast<unsigned long long>(seed),
                steps, qPrintable(replay));
    std::fflush(stdout);

    // Odd seeds walk as a returning user with an account (the screens behind
    // the login gate), even seeds as a newcomer.
    const bool signedIn = seed % 2 == 1;
    if (signedIn) {
        auto user = std::make_shared<UserModel>();
        user->userid = QStringLiteral("2001");
        user->user_name = QStringLiteral("脑洞大王");
        user->icon_url = app.server().baseUrl() + QStringLiteral("/pictures/avatar_2001.jpg");
        UserAccountTool::saveUserAccount(user);
    }

    ASSERT_NE(app.launch(), nullptr);
    app.settle(driver);
    RandomWalker walker(app, driver, seed);
    walker.setFaults(options.faultSeed, options.faultRate);
    WalkCrashGuard guard(walker, folder, replay);
    conflicts.follow(walker);

    // Every tab once, then home: the roots' views exist before the counts are taken.
    driver.tapPoint(CGPoint(187, 333));  // a first-open guide goes at the first touch
    app.settle(driver);
    // A first launch opens the home's column editor, which covers the tab bar.
    if (auto home = std::dynamic_pointer_cast<HomeViewController>(view_tree::firstTabRoot(*app.window()));
        home && home->categoryVC() && home->categoryVC()->expand()) {
        driver.tapView(*home->categoryVC()->topView()->arrowButton());
        app.settle(driver);
    }
    for (int round = 0; round < 2; ++round) {
        for (const QString& title :
             {QStringLiteral("精华"), QStringLiteral("发现"), QStringLiteral("我的")}) {
            driver.tap(title);
            app.settle(driver);
        }
        walker.returnHome();
    }
    const qsizetype columnsAtStart = rebuildHomePages(app, driver);
    const qint64 viewsAtStart = LiveObjectCount::views();
    const qint64 controllersAtStart = LiveObjectCount::controllers();

    auto failWithTrail = [&](const QString& what) {
        walker.dumpTrail(folder);
        ADD_FAILURE() << "seed " << seed << ", step " << walker.stepsTaken() << ": " << what.toStdString()
                      << "\nlast steps:\n  " << walker.lastSteps().join(QStringLiteral("\n  ")).toStdString()
                      << "\ntrail in " << folder.toStdString() << "\nreplay with\n  " << replay.toStdString();
    };

    const int failuresAtStart = walkFailureCount();
    const bool verbose = qEnvironmentVariableIsSet("ZEPH_WALK_VERBOSE");
    for (int i = 0; i < steps; ++i) {
        const QString done = walker.step();
        if (verbose) std::printf("  %s\n", qPrintable(done));
        const QString broken = walker.checkAfterStep();
        if (!broken.isEmpty()) {
            failWithTrail(broken);
            return;
        }
        if (walkFailureCount() > failuresAtStart) {
            failWithTrail(QStringLiteral("a check failed during the step"));
            return;
        }
    }

    const QString home = walker.returnHome();
    auto root = view_tree::firstTabRoot(*app.window());
    auto visible = view_tree::visibleScreen(*app.window());
    if (!root || visible != root)
        failWithTrail(QStringLiteral("the walk did not return to the first tab's root but to ") + home);
    QStringList keptPages;
    const qsizetype columnsAdded =
        std::max<qsizetype>(0, rebuildHomePages(app, driver, &keptPages) - columnsAtStart);
    if (!keptPages.isEmpty())
        failWithTrail(QStringLiteral("dropped home pages still alive: ") +
                      keptPages.join(QStringLiteral(", ")));
    const qint64 views = LiveObjectCount::views(), controllers = LiveObjectCount::controllers();
    if (views > viewsAtStart + kWalkViewSlack ||
        controllers > controllersAtStart + kWalkControllerSlack + columnsAdded)
        failWithTrail(QStringLiteral("live objects grew: views %1 -> %2, controllers %3 -> %4")
                          .arg(viewsAtStart)
                          .arg(views)
                          .arg(controllersAtStart)
                          .arg(controllers));
    if (!conflicts.seen().isEmpty()) {
        QStringList distinct = conflicts.seen();
        distinct.removeDuplicates();
        failWithTrail(QStringLiteral("%1 constraint conflicts, the first:\n  %2")
                          .arg(conflicts.seen().size())
                          .arg(distinct.mid(0, 5).join(QStringLiteral("\n  "))));
    }
    const QStringList bad = unreadableStores();
    if (!bad.isEmpty())
        failWithTrail(QStringLiteral("stores that no longer read: ") + bad.join(QStringLiteral(", ")));

    QStringList faults;
    const auto counts = app.server().faultCounts();
    for (auto it = counts.begin(); it != counts.end(); ++it)
        faults << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    const auto& screens = walker.screensReached();
    std::printf(
        "walk: seed %llu (%s): %d steps, %lld requests, faults injected: %s\n"
        "walk: live views %lld -> %lld, controllers %lld -> %lld\n"
        "walk: %zu screen classes reached: %s\n",
        static_cast<unsigned long long>(seed), signedIn ? "signed in" : "signed out", walker.stepsTaken(),
        static_cast<long long>(app.requestPaths().size()),
        qPrintable(faults.isEmpty() ? QStringLiteral("none") : faults.join(QStringLiteral(", "))),
        static_cast<long long>(viewsAtStart), static_cast<long long>(views),
        static_cast<long long>(controllersAtStart), static_cast<long long>(controllers), screens.size(),
        qPrintable(QStringList(screens.begin(), screens.end()).join(QStringLiteral(", "))));
    std::fflush(stdout);
}

}  // namespace

TEST(RandomWalk, TheAppSurvivesASeededWalkAgainstAFaultyServer) {
    const WalkPlan plan = walkPlanFromEnvironment();
    for (quint64 seed : plan.seeds) {
        SCOPED_TRACE(seed);
        walkOneSeed(seed, plan.steps);
        if (::testing::Test::HasFatalFailure()) return;
    }
}
