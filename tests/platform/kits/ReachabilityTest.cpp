/*
 * Tests the network reachability monitors. The mapping from Qt's network report to an integer
 * state is checked as a table, and the backend chosen in Settings decides whether a monitor
 * follows a live backend or stays reachable. Change notifications are checked on the fake monitor,
 * and an installed factory can replace the local monitor until it is removed.
 */
#include "platform/kits/FakeReachability.h"
#include "platform/kits/LocalReachability.h"

#include "platform/foundation/Lifetime.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/persistence/Settings.h"

#include <gtest/gtest.h>
#include <QtNetwork/QNetworkInformation>

namespace {

using R = QNetworkInformation::Reachability;
using M = QNetworkInformation::TransportMedium;

// Online without cellular or metering gives 1, and cellular or metered gives 3. Anything short of
// Online gives 0, and an Unknown report gives 1.
TEST(Reachability, MapsNetworkInformationToStates) {
    struct Case {
        R reachability;
        M medium;
        bool metered;
        int status;
    } cases[] = {
        {R::Disconnected, M::Ethernet, false, 0},
        {R::Local, M::WiFi, false, 0},
        {R::Site, M::WiFi, false, 0},
        {R::Online, M::Ethernet, false, 1},
        {R::Online, M::WiFi, false, 1},
        {R::Online, M::Unknown, false, 1},
        {R::Online, M::Cellular, false, 3},
        {R::Online, M::WiFi, true, 3},
        {R::Disconnected, M::Cellular, true, 0},
        {R::Unknown, M::Unknown, false, 1},
    };
    for (const auto& c : cases) {
        // Packs the case into one number for the trace: reachability in the hundreds, medium in
        // the tens, metered in the units.
        SCOPED_TRACE(int(c.reachability) * 100 + int(c.medium) * 10 + c.metered);
        EXPECT_EQ(LocalReachability::statusFor(int(c.reachability), int(c.medium), c.metered), c.status);
    }
}

class ReachabilitySettings : public ::testing::Test {
protected:
    // Resetting after each test keeps the backend choice from reaching later tests.
    void TearDown() override { Settings::reset(); }
};

TEST_F(ReachabilitySettings, WithoutABackendItIsReachableAndNeverChanges) {
    // "none" means no backend. startNotifier still succeeds, the state stays 1 and the host is
    // kept as given.
    Settings::set(QStringLiteral("reachability.backend"), QStringLiteral("none"));
    auto reach = LocalReachability::create(QStringLiteral("probe.example"));
    EXPECT_FALSE(reach->hasBackend());
    EXPECT_TRUE(reach->startNotifier());
    EXPECT_EQ(reach->currentReachabilityStatus(), 1);
    EXPECT_EQ(reach->host(), QStringLiteral("probe.example"));
}

// A backend that cannot be loaded leaves every monitor reachable, the ones
// made after the first failure too.
TEST_F(ReachabilitySettings, AMissingBackendLeavesEachMonitorReachable) {
    // Qt keeps the first backend that loads for the whole process.
    if (QNetworkInformation::instance()) GTEST_SKIP() << "a backend is loaded already";
    Settings::set(QStringLiteral("reachability.backend"), QStringLiteral("no-such-backend"));
    // Two rounds check that a monitor made after the failed load is also left reachable.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto reach = LocalReachability::create(QStringLiteral("probe.example"));
        EXPECT_FALSE(reach->hasBackend());
        EXPECT_TRUE(reach->startNotifier());
        EXPECT_EQ(reach->currentReachabilityStatus(), 1);
    }
}

// Whatever this machine's network is, the monitor gives the one state that
// its backend's report maps to (the mapping is the table above), or
// reachable without a backend.
TEST(Reachability, TheDefaultBackendGivesTheStateOfItsReport) {
    auto reach = Reachability::reachabilityWithHostName(QStringLiteral("probe.example"));
    auto local = std::dynamic_pointer_cast<LocalReachability>(reach);
    ASSERT_NE(local, nullptr);
    EXPECT_TRUE(reach->startNotifier());
    const QNetworkInformation* info = QNetworkInformation::instance();
    // With a backend and a live report, the expected state is the table mapping of that report;
    // otherwise it is 1.
    const int expected = local->hasBackend() && info
                             ? LocalReachability::statusFor(int(info->reachability()),
                                                            int(info->transportMedium()), info->isMetered())
                             : 1;
    EXPECT_EQ(reach->currentReachabilityStatus(), expected);
    reach->stopNotifier();
}

TEST(Reachability, ChangesArePostedWithTheMonitorAsObject) {
    auto reach = FakeReachability::create(1);
    Lifetime lifetime;
    QList<int> seen;
    // The observer listens only for notifications whose object is this monitor.
    NotificationCenter::defaultCenter().addObserver(lifetime, Reachability::changedNotification(),
                                                    std::shared_ptr<Reachability>(reach),
                                                    [&](const Notification& n) {
                                                        auto monitor = n.object<Reachability>();
                                                        ASSERT_EQ(monitor.get(), reach.get());
                                                        seen.append(monitor->currentReachabilityStatus());
                                                    });
    // The monitor only posts after startNotifier, and only when the state actually changes; that
    // is why `seen` is 3, 0, 4.
    reach->setStatus(0);  // not started: nothing posted
    reach->startNotifier();
    reach->setStatus(3);
    reach->setStatus(3);  // no change, no post
    reach->setStatus(0);
    reach->setStatus(4);
    EXPECT_EQ(seen, QList<int>({3, 0, 4}));
}

}  // namespace

namespace {

TEST(Reachability, AnInstalledFactoryMakesTheMonitorUntilRemoved) {
    QStringList hosts;
    auto fake = FakeReachability::create(Reachability::ReachableViaWWAN);
    // The factory records each host it is asked for; for "none" it returns null.
    Reachability::setFactory([&](const QString& host) -> std::shared_ptr<Reachability> {
        hosts << host;
        return host == "none" ? nullptr : fake;
    });
    EXPECT_EQ(Reachability::reachabilityWithHostName("probe.example"), fake);
    // A factory that makes nothing falls back to the local monitor.
    auto local = Reachability::reachabilityWithHostName("none");
    EXPECT_NE(std::dynamic_pointer_cast<LocalReachability>(local), nullptr);
    EXPECT_EQ(hosts, (QStringList{"probe.example", "none"}));
    // An empty factory removes the override, so the local monitor is made again.
    Reachability::setFactory({});
    EXPECT_NE(std::dynamic_pointer_cast<LocalReachability>(Reachability::reachabilityWithHostName("x")),
              nullptr);
}

}  // namespace
