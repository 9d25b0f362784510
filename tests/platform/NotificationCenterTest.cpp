/*
 * Tests NotificationCenter. Observers are registered with a Lifetime for a name, optionally
 * filtered by sender, and are called in registration order when that name is posted. A post from
 * inside a handler is delivered at once, depth first. An observer added during a post waits for
 * the next post of that name, and one removed or whose Lifetime ends mid-post is skipped. Sender
 * filters match by object identity, not pointer value, and do not keep the sender alive; payloads
 * are an object, either a shared pointer or a QVariantMap, plus a userInfo map read back through
 * typed accessors.
 */
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

struct Tagged {
    virtual ~Tagged() = default;
    int tag = 0;
};
struct Control {
    virtual ~Control() = default;
};
// Control is not the first base: a pointer to it differs from the object's address.
struct Field : Tagged, Control {};

struct Honor {
    QString name;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    NotificationCenter center;
    Lifetime life;
    std::vector<QString> calls;

    // Registers an observer on the fixture's life that records who; every fixture observer ends
    // with the fixture.
    void observe(const QString& name, const QString& who) {
        center.addObserver(life, name, [this, who](const Notification&) { calls.push_back(who); });
    }
};

}  // namespace

TEST_F(NotificationCenterTest, ObserversRunInRegistrationOrderForTheirNameOnly) {
    observe("A", "1");
    observe("B", "other");
    observe("A", "2");
    observe("A", "3");
    center.post("A");
    EXPECT_EQ(calls, (std::vector<QString>{"1", "2", "3"}));
    // Posting a name with no observers calls nothing.
    center.post("Nobody listens");
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(NotificationCenterTest, APostFromAHandlerIsDeliveredAtOnceDepthFirst) {
    center.addObserver(life, "outer", [this](const Notification&) {
        calls.push_back("outer1");
        center.post("inner");
        calls.push_back("outer1 done");
    });
    observe("outer", "outer2");
    observe("inner", "inner1");
    observe("inner", "inner2");
    // outer1 posts inner, so both inner observers run before outer1 finishes and before outer2
    // gets the outer post.
    center.post("outer");
    EXPECT_EQ(calls, (std::vector<QString>{"outer1", "inner1", "inner2", "outer1 done", "outer2"}));
}

TEST_F(NotificationCenterTest, AnObserverAddedDuringAPostWaitsForTheNextOne) {
    bool added = false;
    center.addObserver(life, "A", [&](const Notification&) {
        calls.push_back("first");
        if (added) return;
        added = true;
        // late is added while A is being posted, so this post skips it; the next post of A calls
        // it after second.
        observe("A", "late");
        // Registered before this nested post began, so it gets that one.
        center.post("B");
    });
    observe("B", "b");
    center.addObserver(life, "B", [this](const Notification&) { calls.push_back("b-after"); });
    observe("A", "second");

    center.post("A");
    EXPECT_EQ(calls, (std::vector<QString>{"first", "b", "b-after", "second"}));
    calls.clear();
    center.post("A");
    EXPECT_EQ(calls, (std::vector<QString>{"first", "second", "late"}));
}

TEST_F(NotificationCenterTest, AnObserverRemovedDuringAPostIsNotCalledAfterwards) {
    Connection second;
    auto dying = std::make_unique<Lifetime>();
    center.addObserver(life, "A", [&](const Notification&) {
        calls.push_back("first");
        // Disconnecting second and destroying dying's Lifetime mid-post skips both; observerCount
        // then counts first and last, giving 2.
        second.disconnect();
        dying.reset();  // its owner goes away mid-post
    });
    second = center.addObserver(life, "A", [this](const Notification&) { calls.push_back("second"); });
    center.addObserver(*dying, "A", [this](const Notification&) { calls.push_back("dying"); });
    observe("A", "last");

    center.post("A");
    EXPECT_EQ(calls, (std::vector<QString>{"first", "last"}));
    EXPECT_EQ(center.observerCount("A"), 2u);
}

TEST_F(NotificationCenterTest, AHandlerMayRemoveItselfWhileRunning) {
    Connection self;
    int runs = 0;
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> captured = token;
    // The closure holds the only remaining token reference once the local is reset.
    self = center.addObserver(life, "A", [&, token](const Notification&) {
        ++runs;
        self.disconnect();
        EXPECT_EQ(*token, 0);  // its captures live until it returns
    });
    token.reset();
    center.post("A");
    center.post("A");
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(captured.expired());  // released once the post ended
}

TEST_F(NotificationCenterTest, SenderFilterComparesTheObjectsIdentity) {
    auto mine = std::make_shared<Field>();
    auto other = std::make_shared<Field>();
    std::shared_ptr<Control> mineAsControl = mine;  // another address, same object
    // Checks the premise: the Control view of mine lies at a different address from the Field.
    ASSERT_NE(static_cast<void*>(mineAsControl.get()), static_cast<void*>(mine.get()));

    center.addObserver(life, "Changed", mine, [this](const Notification&) { calls.push_back("mine"); });
    // An empty sender means no filter, so this observer gets every Changed post.
    center.addObserver(life, "Changed", std::shared_ptr<Field>(),
                       [this](const Notification&) { calls.push_back("any"); });

    struct Case {
        NotificationObject object;
        std::vector<QString> expected;
    };
    // mine and its Control view both match the mine filter; another Field, an empty object or a
    // map reach only the unfiltered observer.
    const std::vector<Case> cases = {
        {mine, {"mine", "any"}}, {mineAsControl, {"mine", "any"}}, {other, {"any"}},
        {{}, {"any"}},           {QVariantMap{{"k", 1}}, {"any"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        calls.clear();
        center.post("Changed", cases[i].object);
        EXPECT_EQ(calls, cases[i].expected) << "case " << i;
    }
}

TEST_F(NotificationCenterTest, AFilterDoesNotKeepItsSenderAliveAndAGoneSenderMatchesNothing) {
    auto sender = std::make_shared<Field>();
    std::weak_ptr<Field> weak = sender;
    center.addObserver(life, "Changed", sender, [this](const Notification&) { calls.push_back("called"); });
    // Only the identity value is kept, so the comparison below never dereferences the freed
    // sender.
    const void* oldIdentity = NotificationObject::identityOf(sender.get());
    sender.reset();
    EXPECT_TRUE(weak.expired());

    // A new object at the same address is not the old sender.
    auto newcomer = std::make_shared<Field>();
    // The newcomer is posted only if it landed at the old address; either way no observer may run.
    if (NotificationObject::identityOf(newcomer.get()) == oldIdentity) {
        center.post("Changed", newcomer);
    }
    center.post("Changed", std::make_shared<Field>());
    EXPECT_TRUE(calls.empty());
}

TEST_F(NotificationCenterTest, ADestroyedObserverIsRemovedAndNeverCalled) {
    struct Card {
        int seen = 0;
        Lifetime lifetime;  // last member: ends first
    };
    auto card = std::make_unique<Card>();
    center.addObserver(card->lifetime, "Reload", [c = card.get()](const Notification&) { ++c->seen; });
    center.post("Reload");
    EXPECT_EQ(card->seen, 1);
    EXPECT_EQ(center.observerCount("Reload"), 1u);

    // Destroying the card ends its Lifetime, which removes the observer, so the count drops from 1
    // to 0 before the post.
    card.reset();
    EXPECT_EQ(center.observerCount("Reload"), 0u);
    center.post("Reload");  // would touch the freed card
}

TEST(NotificationCenter, ObserversMayOutliveTheirCentre) {
    Lifetime life;
    Connection c;
    {
        NotificationCenter center;
        // The center is destroyed while the connection and life remain; the test then checks the
        // connection and resets life after the center is gone.
        c = center.addObserver(life, "A", [](const Notification&) {});
    }
    EXPECT_FALSE(c.connected());
    life.reset();
}

TEST_F(NotificationCenterTest, PayloadsReadBackTyped) {
    auto honor = std::make_shared<Honor>(Honor{"first"});
    auto field = std::make_shared<Field>();
    field->tag = 9;
    std::vector<Notification> seen;
    center.addObserver(life, "P", [&](const Notification& n) { seen.push_back(n); });

    center.post(
        "P", QVariantMap{{"Distance", 2}},
        {{"StateKey", 1u}, {"KPostHonorData", QVariant::fromValue(honor)}, {"text", QStringLiteral("hi")}});
    center.post("P", std::shared_ptr<Control>(field));
    center.post("P", nullptr);
    ASSERT_EQ(seen.size(), 3u);

    const Notification& withMap = seen[0];
    EXPECT_TRUE(withMap.hasObject());
    EXPECT_EQ(withMap.sender(), nullptr);
    EXPECT_EQ(withMap.objectMap().value("Distance").toInt(), 2);
    EXPECT_EQ(withMap.userInfo.value("StateKey").toUInt(), 1u);
    EXPECT_EQ(withMap.userInfo.value("text").toString(), "hi");
    // record<T> gives the stored pointer only for the matching type; the wrong type, a string
    // value or a missing key each give null.
    ASSERT_TRUE(withMap.record<Honor>("KPostHonorData"));
    EXPECT_EQ(withMap.record<Honor>("KPostHonorData")->name, "first");
    EXPECT_EQ(withMap.record<Field>("KPostHonorData"), nullptr);
    EXPECT_EQ(withMap.record<Honor>("text"), nullptr);
    EXPECT_EQ(withMap.record<Honor>("missing"), nullptr);
    // A map object yields no typed object.
    EXPECT_EQ(withMap.object<Honor>(), nullptr);

    // Posted as a base: readable as that base and as its own class.
    const Notification& withRecord = seen[1];
    // Posted as shared_ptr<Control>, it reads back as Control, Field and const Field at the same
    // object, but not as an unrelated type.
    EXPECT_EQ(withRecord.object<Control>().get(), static_cast<Control*>(field.get()));
    ASSERT_TRUE(withRecord.object<Field>());
    EXPECT_EQ(withRecord.object<Field>()->tag, 9);
    EXPECT_EQ(withRecord.object<const Field>().get(), field.get());
    EXPECT_EQ(withRecord.object<Honor>(), nullptr);
    EXPECT_TRUE(withRecord.objectMap().isEmpty());

    // Posting nullptr leaves neither an object nor a sender.
    EXPECT_FALSE(seen[2].hasObject());
    EXPECT_EQ(seen[2].sender(), nullptr);
}
