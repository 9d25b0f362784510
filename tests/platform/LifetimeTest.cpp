/*
 * Tests three lifetime helpers. Lifetime runs its registered teardowns newest first when it is
 * destroyed or reset. Signal calls its slots in connect order and can bind a connection to a
 * Lifetime so the connection ends with it. weakGuard wraps a callback so it runs only while a
 * shared owner is alive. The Signal tests also cover changes made during emission: disconnecting,
 * connecting and destroying the signal from inside a slot, and connections that outlive their
 * signal.
 */
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/Signal.h"
#include "platform/foundation/WeakGuard.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

TEST(Lifetime, RunsTeardownsNewestFirstAtDestruction) {
    std::vector<int> order;
    {
        Lifetime life;
        // Each teardown captures its own i, and none runs until the Lifetime ends.
        for (int i = 1; i <= 3; ++i) life.add([&order, i] { order.push_back(i); });
        EXPECT_TRUE(order.empty());
    }
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
}

TEST(Lifetime, ResetEndsNowAndTeardownsAddedMeanwhileRunToo) {
    std::vector<int> order;
    Lifetime life;
    life.add([&] { order.push_back(1); });
    life.add([&] {
        order.push_back(2);
        // The teardown added by 2 during reset runs before 1, so reset keeps draining newest first
        // until nothing is left: 2, 3, 1.
        life.add([&] { order.push_back(3); });
    });
    life.reset();
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
    EXPECT_TRUE(life.empty());

    life.add([&] { order.push_back(4); });
    life.reset();
    life.reset();  // nothing left: runs nothing twice
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1, 4}));
}

TEST(Signal, SlotsRunInConnectOrderUntilDisconnected) {
    Signal<int, const QString&> changed;
    std::vector<QString> seen;
    auto a = changed.connect([&](int v, const QString& s) { seen.push_back("a" + s + QString::number(v)); });
    changed.connect([&](int v, const QString& s) { seen.push_back("b" + s + QString::number(v)); });
    changed.fire(1, "x");
    // After disconnect, only b sees the second fire, and the slot count drops to 1.
    a.disconnect();
    EXPECT_FALSE(a.connected());
    changed.fire(2, "y");
    EXPECT_EQ(seen, (std::vector<QString>{"ax1", "bx1", "by2"}));
    EXPECT_EQ(changed.slotCount(), 1u);
}

TEST(Signal, ConnectionsBoundToALifetimeEndWithIt) {
    Signal<> ping;
    int calls = 0;
    {
        Lifetime life;
        // Bound to life, the connection ends when life is destroyed, so the second fire reaches no
        // slot.
        auto c = ping.connect(life, [&] { ++calls; });
        ping.fire();
        EXPECT_TRUE(c.connected());
    }
    ping.fire();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ping.slotCount(), 0u);
}

TEST(Signal, DisconnectAndConnectDuringEmission) {
    Signal<> ping;
    std::vector<char> calls;
    // s disconnects itself and c and connects d: b still runs, c and d wait.
    Connection self, c;
    ping.connect([&] { calls.push_back('a'); });
    self = ping.connect([&] {
        calls.push_back('s');
        self.disconnect();
        c.disconnect();
        ping.connect([&] { calls.push_back('d'); });
    });
    ping.connect([&] { calls.push_back('b'); });
    c = ping.connect([&] { calls.push_back('c'); });
    // The first fire runs a, s and b; the second runs a, b and d.
    ping.fire();
    EXPECT_EQ(calls, (std::vector<char>{'a', 's', 'b'}));
    calls.clear();
    ping.fire();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'b', 'd'}));
    // With s and c gone, the remaining slots are a, b and d: three.
    EXPECT_EQ(ping.slotCount(), 3u);
}

TEST(Signal, ASlotMayDestroyTheSignal) {
    auto ping = std::make_unique<Signal<>>();
    int later = 0;
    // The first slot destroys the signal; the emission then stops before the second slot, and keep
    // reports disconnected.
    auto keep = ping->connect([&] { ping.reset(); });
    ping->connect([&] { ++later; });
    ping->fire();
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(keep.connected());
    keep.disconnect();  // the signal is gone: harmless
}

TEST(Signal, ConnectionOutlivingItsSignalIsHarmless) {
    Lifetime life;
    Connection c;
    {
        Signal<int> s;
        // The signal dies first; the test then disconnects and resets the Lifetime after it is
        // gone.
        c = s.connect(life, [](int) {});
    }
    EXPECT_FALSE(c.connected());
    c.disconnect();
    life.reset();
}

TEST(WeakGuard, CallsWhileTheOwnerLivesAndNothingAfter) {
    struct Owner {
        int calls = 0;
    };
    auto owner = std::make_shared<Owner>();
    Owner* raw = owner.get();
    // The guard takes owner as a shared_ptr here and as a weak_ptr below; the callback holds only
    // a raw pointer, so the guard alone decides whether it runs.
    std::function<void(int)> onTick = weakGuard(owner, [raw](int n) { raw->calls += n; });
    std::function<int()> answer = weakGuard(std::weak_ptr<Owner>(owner), [] { return 42; });

    onTick(2);
    EXPECT_EQ(raw->calls, 2);
    EXPECT_EQ(answer(), 42);

    owner.reset();
    onTick(5);  // would write into freed memory if called
    // Once the owner is gone, a guarded call with a result returns a default value, 0 for int.
    EXPECT_EQ(answer(), 0);
}

TEST(WeakGuard, KeepsTheOwnerAliveDuringTheCall) {
    auto owner = std::make_shared<int>(1);
    std::weak_ptr<int> weak = owner;
    bool aliveInside = false;
    // The guard holds a strong reference for the call, so resetting the last outside pointer
    // inside leaves the object alive until the callback returns.
    auto guarded = weakGuard(owner, [&] {
        owner.reset();  // the last outside reference goes mid-call
        aliveInside = !weak.expired();
    });
    guarded();
    EXPECT_TRUE(aliveInside);
    EXPECT_TRUE(weak.expired());
}

// A guard held by another callback is called through a const copy; a guarded
// lambda that keeps state of its own still counts on from a non-const one.
TEST(WeakGuard, RunsThroughAConstCopyAndKeepsAMutableCallbacksState) {
    auto owner = std::make_shared<int>(0);
    int seen = 0;
    const auto bump = weakGuard(owner, [&seen](int n) { seen += n; });
    std::function<void()> outer = [bump] { bump(3); };
    outer();
    EXPECT_EQ(seen, 3);

    // A mutable lambda keeps its count across calls through a non-const guard, giving 1 and then
    // 2; after the owner goes it yields 0.
    auto counter = weakGuard(owner, [count = 0]() mutable { return ++count; });
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(counter(), 2);

    owner.reset();
    outer();
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(counter(), 0);
}
