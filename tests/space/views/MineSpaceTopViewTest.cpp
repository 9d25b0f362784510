/*
 * Tests MineSpaceTopView on a 375-point-wide screen: where each subview lands for the frame given
 * to initWithFrame, its starting texts and the round avatar; that the header and settings taps run
 * their blocks only once set; and how a 2x snapshot looks, checked by pixel colour. The fixture
 * resets the main screen before and after every test, so a size set by one test never reaches the
 * next.
 */
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/ViewSnapshot.h"
#include "space/views/MineSpaceTopView.h"
#include "tests/support/TestOutput.h"
#include "widgets/BadgeView.h"

#include <gtest/gtest.h>

namespace {

class MineSpaceTopViewTest : public ::testing::Test {
protected:
    // Resetting on both sides keeps the screen size set at the start of a test from carrying into
    // any later test in the process.
    void SetUp() override { UIScreen::mainScreen().resetToDefault(); }
    void TearDown() override { UIScreen::mainScreen().resetToDefault(); }
};

}  // namespace

TEST_F(MineSpaceTopViewTest, LaysOutFromTheFrameItIsMadeWith) {
    // The frames below are 375 wide to match this screen width.
    UIScreen::mainScreen().setSize(CGSize(375, 667));
    const struct {
        CGRect frame;
        CGRect avatar;
        CGRect badge;
    } cases[] = {
        // At the origin the avatar sits in the middle.
        {CGRect(0, 0, 375, 180), CGRect(147.5, 50, 80, 80), CGRect(207.5, 100, 30, 20)},
        // Elsewhere it follows the centre in the superview's coordinates.
        {CGRect(0, 100, 375, 180), CGRect(147.5, 150, 80, 80), CGRect(207.5, 200, 30, 20)},
    };
    // Worked values: the 80-point avatar is centred, so x = (375 - 80) / 2 = 147.5, and it sits 50
    // below the frame's top, so y is 50 for a frame at y 0 and 150 for one at y 100. The badge is
    // offset from it by (60, 50), giving 207.5 and 100 or 200.
    for (const auto& c : cases) {
        auto top = MineSpaceTopView::initWithFrame(c.frame);
        EXPECT_EQ(top->headerIconView()->frame(), c.avatar);
        EXPECT_EQ(top->xiliLabel()->frame(), c.badge);
        // The settings button is 50 by 50 at the right edge (375 - 50 = 325) and stays at y 0 in
        // both cases.
        EXPECT_EQ(top->settingButton()->frame(), CGRect(325, 0, 50, 50));
        EXPECT_EQ(top->bottomLabel()->frame(), CGRect(0, c.avatar.maxY(), 375, 30));
        // The right-aligned label ends 10 short of the edge (215 + 150 = 365) and starts 20 below
        // the avatar's bottom.
        EXPECT_EQ(top->jingHuaLabel()->frame(), CGRect(215, c.avatar.maxY() + 20, 150, 30));
    }
    // A fresh view for the starting state, apart from the layout loop.
    auto top = MineSpaceTopView::initWithFrame(CGRect(0, 0, 375, 180));
    EXPECT_EQ(top->bottomLabel()->text(), QStringLiteral("未登录"));
    EXPECT_TRUE(top->jingHuaLabel()->text().isEmpty());
    EXPECT_EQ(top->jingHuaLabel()->textAlignment(), NSTextAlignment::right);
    // A radius of 40 is half the avatar's 80-point side, so with masksToBounds the avatar is drawn
    // as a circle.
    EXPECT_EQ(top->headerIconView()->layer()->cornerRadius(), 40);
    EXPECT_TRUE(top->headerIconView()->layer()->masksToBounds());
    EXPECT_FALSE(top->settingButton()->adjustsImageWhenHighlighted());
}

// Sending touchUpInside before the blocks are set must record nothing and not crash; once set,
// each block runs once, in tap order.
TEST_F(MineSpaceTopViewTest, TapsRunTheBlocksOnlyWhenSet) {
    auto top = MineSpaceTopView::initWithFrame(CGRect(0, 0, 375, 180));
    // Nothing set: nothing happens.
    top->headerIconView()->sendActionsForControlEvents(UIControlEvent::touchUpInside);
    top->settingButton()->sendActionsForControlEvents(UIControlEvent::touchUpInside);
    QStringList taps;
    top->headerClickBlock = [&] { taps << QStringLiteral("head"); };
    top->settingClickBlock = [&] { taps << QStringLiteral("settings"); };
    top->headerIconView()->sendActionsForControlEvents(UIControlEvent::touchUpInside);
    top->settingButton()->sendActionsForControlEvents(UIControlEvent::touchUpInside);
    EXPECT_EQ(taps, (QStringList{QStringLiteral("head"), QStringLiteral("settings")}));
}

TEST_F(MineSpaceTopViewTest, DrawsThePhotoTheBadgeALongNameAndTheEssenceLine) {
    auto top = MineSpaceTopView::initWithFrame(CGRect(0, 0, 375, 180));
    top->setBackgroundColor(UIColor::whiteColor());
    // A solid fill, so any pixel inside the avatar's circle has exactly this colour.
    QImage photo(80, 80, QImage::Format_ARGB32);
    photo.fill(QColor(90, 150, 220));
    top->headerIconView()->setImage(UIImage(photo), UIControlState::normal);
    top->xiliLabel()->setBadgeValue(QStringLiteral("12赞"));
    top->bottomLabel()->setText(QStringLiteral("一个名字很长很长很长很长很长很长的问趣岛用户"));
    top->jingHuaLabel()->setText(QStringLiteral("3 回复入精华"));
    // At scale 2 the 375 by 180 frame gives a 750 by 360 image, and every pixel coordinate below
    // is twice its point coordinate.
    const QImage image = view_snapshot::render(*top, 2);
    saveTestImage(image, QStringLiteral("mine_space_top_view.png"));
    ASSERT_EQ(image.size(), QSize(750, 360));
    // The photo shows through the round avatar, not in its corner.
    EXPECT_EQ(QColor(image.pixel(375, 180)), QColor(90, 150, 220));
    EXPECT_NE(QColor(image.pixel(300, 102)), QColor(90, 150, 220));
    // Red ink in the name line, the essence line (right) and the gear.
    auto hasAccentInk = [&](QRect area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor p(image.pixel(x, y));
                if (p.red() > 180 && p.green() < 140 && p.blue() < 140) return true;
            }
        return false;
    };
    EXPECT_TRUE(hasAccentInk(QRect(40, 262, 670, 36)));   // name, 130-160
    EXPECT_TRUE(hasAccentInk(QRect(560, 322, 170, 36)));  // essence, right, 160-180
    EXPECT_TRUE(hasAccentInk(QRect(660, 10, 80, 80)));    // settings
    // Pixels 326 to 355 are points 163 to 177.5. The strip stops at x 150, left of the essence
    // label's x of 215, so right-aligned text leaves it empty.
    EXPECT_FALSE(hasAccentInk(QRect(0, 326, 300, 30)));   // the left of the essence line stays clear
}
