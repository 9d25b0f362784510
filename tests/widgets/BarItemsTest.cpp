/*
 * Checks the helpers for navigation bars. UIBarButtonItemExtension builds a picture button item
 * and a fixed space. UINavigationBarExtension turns on a global pass-through for taps on empty bar
 * background and attaches an owned value to a bar. The fixture puts a full-width button behind a
 * bar at y 20, so every tap can be placed: behindTaps counts taps that fell through, and
 * target->taps counts those the item took.
 */
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewSnapshot.h"
#include "tests/support/TestOutput.h"
#include "widgets/Palette.h"
#include "widgets/UIBarButtonItemExtension.h"
#include "widgets/UINavigationBarExtension.h"

#include <gtest/gtest.h>

namespace {

// Counts calls to back, the member the picture item is wired to.
class BarItemTapTarget {
public:
    void back() { ++taps; }
    int taps = 0;
};

class BarItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->makeKeyAndVisible();
        // Covers y 0 to 64, the whole area under the bar, so a tap that passes through the bar
        // lands on it.
        behind = UIButton::create(CGRect(0, 0, 375, 64));
        behind->addAction([this](UIControl&) { ++behindTaps; }, UIControlEvent::touchUpInside);
        window->addSubview(behind);
        bar = UINavigationBar::create(CGRect(0, 20, 375, 44));
        bar->setBarTintColor(palette::accent());
        window->addSubview(bar);
    }
    // The pass-through switch is global on UINavigationBar, so it is turned off again for the next
    // test.
    void TearDown() override { UINavigationBar::setPassesBackgroundTouches(false); }

    std::shared_ptr<UIBarButtonItem> backItem() {
        // Passes names for the normal and highlighted pictures, the target and its member to call,
        // and a scale of 0.5.
        return UIBarButtonItemExtension::itemWithImageName(QStringLiteral("top_返回_默认"),
                                                           QStringLiteral("top_返回_点击"), target,
                                                           &BarItemTapTarget::back, 0.5);
    }
    // Sets the items as the left items of a single navigation item, then lets layout settle so
    // their frames are final.
    void showLeftItems(std::vector<std::shared_ptr<UIBarButtonItem>> items) {
        auto item = UINavigationItem::create(QStringLiteral("问答"));
        item->setLeftBarButtonItems(std::move(items));
        bar->setItems({item});
        driver.settle();
    }

    VirtualTime time;
    UIDriver driver;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIButton> behind;
    std::shared_ptr<UINavigationBar> bar;
    std::shared_ptr<BarItemTapTarget> target = std::make_shared<BarItemTapTarget>();
    int behindTaps = 0;
};

}  // namespace

TEST_F(BarItemsTest, ImageItemIsA45PointButtonWithScaledInsetPictures) {
    auto item = backItem();
    auto button = std::dynamic_pointer_cast<UIButton>(item->customView());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->frame().size, CGSize(45, 45));
    EXPECT_EQ(button->imageEdgeInsets(), UIEdgeInsets(5, 5, 5, 5));
    // 44 pt pictures at 0.5.
    EXPECT_EQ(button->imageForState(UIControlState::normal).size(), CGSize(22, 22));
    EXPECT_EQ(button->imageForState(UIControlState::highlighted).size(), CGSize(22, 22));
    EXPECT_FALSE(button->imageForState(UIControlState::normal) ==
                 button->imageForState(UIControlState::highlighted));

    // The white chevron inside the button, nothing drawn in its inset edge.
    const QImage alone = view_snapshot::render(*button, 2);
    saveTestImage(alone, QStringLiteral("bar_item_45_button.png"));
    ASSERT_EQ(alone.size(), QSize(90, 90));
    // Counts nearly opaque, very light pixels as the chevron's.
    int whitePixels = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 90; ++x)
            if (alone.pixelColor(x, y).alpha() > 200 && alone.pixelColor(x, y).lightness() > 240)
                ++whitePixels;
    EXPECT_GT(whitePixels, 40);
    // Pixel 2, 2 is point 1, 1, inside the 5-point inset, and must be fully transparent.
    EXPECT_EQ(alone.pixelColor(2, 2).alpha(), 0);

    showLeftItems({item});
    saveTestImage(view_snapshot::render(*bar, 2), QStringLiteral("bar_item_45.png"));
    driver.tapView(*button);
    EXPECT_EQ(target->taps, 1);
    // The item's button keeps the tap away from the button behind.
    EXPECT_EQ(behindTaps, 0);
}

TEST_F(BarItemsTest, NegativeFixedSpacePullsTheItemToTheEdge) {
    auto item = backItem();
    showLeftItems({item});
    const CGFloat plainX = item->customView()->frame().origin.x;
    auto pulled = backItem();
    showLeftItems({UIBarButtonItemExtension::itemFixedSpaceWith(-16), pulled});
    const CGFloat pulledX = pulled->customView()->frame().origin.x;
    // A fresh fixed-space item each time: its width is the given −16, and it reports itself as a
    // fixed space.
    EXPECT_DOUBLE_EQ(UIBarButtonItemExtension::itemFixedSpaceWith(-16)->width(), -16);
    EXPECT_TRUE(UIBarButtonItemExtension::itemFixedSpaceWith(-16)->isFixedSpace());
    EXPECT_LT(pulledX, plainX);
    // The negative space moves the item left of where it sits alone, to within 8 points of the
    // bar's edge.
    EXPECT_LE(pulledX, 8);
}

TEST_F(BarItemsTest, EmptyBarBackgroundLetsATapThroughButNotOnItsButton) {
    auto item = backItem();
    showLeftItems({item});
    const CGPoint empty(300, 40);  // right side of the bar: no items there
    driver.tapPoint(empty);
    EXPECT_EQ(behindTaps, 0) << "switch off: the bar takes the touch";

    UINavigationBarExtension::enableBackgroundTouchPassThrough();
    EXPECT_TRUE(UINavigationBar::passesBackgroundTouches());
    driver.tapPoint(empty);
    EXPECT_EQ(behindTaps, 1) << "reaches the button behind";
    driver.tapView(*item->customView());
    EXPECT_EQ(target->taps, 1);
    EXPECT_EQ(behindTaps, 1) << "the bar's button keeps its touch";
    // The bar's centre, where the title is drawn.
    driver.tapPoint(CGPoint(187.5, 42));
    EXPECT_EQ(behindTaps, 1) << "the title keeps its touch";
}

TEST_F(BarItemsTest, BarCarriesItsResponderDelegate) {
    auto carried = std::make_shared<int>(7);
    std::weak_ptr<int> weak = carried;
    // The bar is handed the only reference to the int.
    UINavigationBarExtension::setResponderDelegate(*bar, std::move(carried));
    EXPECT_EQ(*std::static_pointer_cast<int>(UINavigationBarExtension::responderDelegate(*bar)), 7);
    bar->removeFromSuperview();
    bar.reset();
    // Releasing the bar releases the int, so the bar owned what it carried.
    EXPECT_TRUE(weak.expired());
}
