/*
 * Checks that SharedSelf gives a view or controller a shared_ptr of its own type that shares
 * ownership with the pointer it was created with. A subclass can mix in SharedSelf for its own
 * type beside its base's and pick the self() it uses with a using-declaration. The use_count
 * checks show that each returned pointer counts as an owner.
 */
#include "platform/ui/SharedSelf.h"

#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"

#include <gtest/gtest.h>

namespace {

class SelfBadge : public UIView, public SharedSelf<SelfBadge> {
public:
    static std::shared_ptr<SelfBadge> create() { return std::shared_ptr<SelfBadge>(new SelfBadge()); }
    std::shared_ptr<SelfBadge> me() { return self(); }
    int count = 0;
};

class SelfPage : public UIViewController, public SharedSelf<SelfPage> {
public:
    static std::shared_ptr<SelfPage> create() { return std::shared_ptr<SelfPage>(new SelfPage()); }
    std::shared_ptr<SelfPage> me() { return self(); }
};

// A subclass that wants its own type next to its base's.
class SelfDetailPage : public SelfPage, public SharedSelf<SelfDetailPage> {
public:
    using SharedSelf<SelfDetailPage>::self;
    static std::shared_ptr<SelfDetailPage> create() {
        return std::shared_ptr<SelfDetailPage>(new SelfDetailPage());
    }
    // With both bases declaring self(), the using-declaration above resolves which one is meant
    // here, giving the derived type.
    std::shared_ptr<SelfDetailPage> detail() { return self(); }
};

}  // namespace

TEST(SharedSelf, HandsBackTheOwnersObjectWithItsOwnership) {
    auto badge = SelfBadge::create();
    auto me = badge->me();
    EXPECT_EQ(me.get(), badge.get());
    // badge and me are the two owners.
    EXPECT_EQ(badge.use_count(), 2);
    me->count = 3;
    EXPECT_EQ(badge->count, 3);

    // The weak pointer comes from a temporary, so it adds no owner.
    std::weak_ptr<SelfBadge> weak = badge->me();
    badge.reset();
    EXPECT_FALSE(weak.expired());  // `me` still holds it
    me.reset();
    EXPECT_TRUE(weak.expired());
}

TEST(SharedSelf, ControllersAndTheirSubclassesGetTheirOwnType) {
    auto page = SelfPage::create();
    EXPECT_EQ(page->me().get(), page.get());

    auto detail = SelfDetailPage::create();
    std::shared_ptr<SelfDetailPage> typed = detail->detail();
    std::shared_ptr<SelfPage> asBase = detail->me();
    EXPECT_EQ(typed.get(), detail.get());
    EXPECT_EQ(asBase.get(), static_cast<SelfPage*>(detail.get()));
    // detail, typed and asBase make three owners of one object.
    EXPECT_EQ(detail.use_count(), 3);
}
