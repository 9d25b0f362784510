/*
 * Tests HCCommonItem's factories, HCBadgeButton's count text, and HCCommonCell's right-hand
 * accessory. A cell 375 by 44 points is given items through setItem, and the item's fields decide
 * which one accessory view the cell shows. A second setItem on the same cell must rebuild that
 * accessory from the new item alone, leaving nothing from the first. The switch accessory must
 * also call the item's controlOperation with the switch itself when its value changes.
 */
#include "widgets/HCCommonCell.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableView.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/HCBadgeButton.h"
#include "widgets/HCCellRightBtn.h"
#include "widgets/HCCommonItem.h"
#include "widgets/HCRightView.h"

#include <functional>

namespace {

// Fixes the width at 375, so accessory frames can be checked against the right edge.
std::shared_ptr<HCCommonCell> hcMakeCell() {
    auto cell = HCCommonCell::create();
    cell->setFrame(CGRect(0, 0, 375, 44));
    return cell;
}

// Builds a titled item whose right side is a switch that starts in the given state.
std::shared_ptr<HCCommonItem> hcSwitchItem(bool on) {
    auto item = HCCommonItem::itemWithTitle(QStringLiteral("省流量"));
    item->showRightSwitch = true;
    item->rightSwitchOn = on;
    return item;
}

}  // namespace

TEST(HCCommonItemTest, FactoriesSetOnlyTheFieldsTheyName) {
    // The first argument lands in icon and the last in rightImageName.
    auto full = HCCommonItem::itemWithIconTitleSubtitleRight("i", "t", "s", "r", "a", "m");
    EXPECT_EQ(full->icon, QString("i"));
    EXPECT_EQ(full->rightImageName, QString("m"));
    auto plain = HCCommonItem::itemWithTitle("t");
    EXPECT_EQ(plain->title, QString("t"));
    // These fields are optional, so false here means absent rather than empty.
    EXPECT_FALSE(plain->icon || plain->subtitle || plain->rightTitle || plain->rightArrowImageName ||
                 plain->rightImageName || plain->destVc);
    auto arrow = HCCommonItem::itemWithTitleRightTitleArrow("t", "r", "");
    EXPECT_EQ(arrow->rightArrowImageName, QString(""));  // empty, not absent
}

TEST(HCBadgeButtonTest, ShowsCountsBelowAHundredAndNAbove) {
    struct Case {
        QString value;
        bool hidden;
        QString title;
    } cases[] = {
        {"0", true, ""},   {"", true, ""},      {"abc", true, ""},   {"-3", true, ""},      {"1", false, "1"},
        {"5", false, "5"}, {"99", false, "99"}, {"100", false, "N"}, {"12345", false, "N"},
    };
    // Zero, empty, non-numeric and negative values all hide the badge; 1 to 99 show as written,
    // and 100 or more show N.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        auto badge = HCBadgeButton::create();
        // A fresh badge starts hidden and ignores touches before any value is set.
        EXPECT_TRUE(badge->isHidden());
        EXPECT_FALSE(badge->isUserInteractionEnabled());
        badge->setBadgeValue(c.value);
        EXPECT_EQ(badge->isHidden(), c.hidden);
        if (!c.hidden) {
            EXPECT_EQ(badge->titleForState(UIControlState::normal), c.title);
        }
    }
}

// Text, then two images, then a switch: each later item replaces the accessory of the one before
// on the same cell.
TEST(HCCommonCellTest, RightSideFollowsTheFirstRuleThatApplies) {
    auto cell = hcMakeCell();
    auto withText = HCCommonItem::itemWithTitleRightTitle("t", "v1.0");
    cell->setItem(withText);
    EXPECT_EQ(cell->accessoryView().get(), cell->accessoryBtn());
    // The text button is 90 by 24 and flush right: 375 - 90 = 285.
    EXPECT_EQ(cell->accessoryBtn()->frame(), CGRect(375 - 90, 0, 90, 24));
    EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::none);
    // With a right title, the arrow, badge and label accessories are not created.
    EXPECT_EQ(cell->accessoryArrow(), nullptr);
    EXPECT_EQ(cell->accessoryBadgeBtn(), nullptr);
    EXPECT_EQ(cell->accessoryLabel(), nullptr);

    auto images =
        HCCommonItem::itemWithIconTitleSubtitleRight(std::nullopt, "t", std::nullopt, std::nullopt, "b", "a");
    cell->setItem(images);
    EXPECT_EQ(cell->accessoryView().get(), cell->accessoryRightView());
    EXPECT_EQ(cell->accessoryRightView()->frame().size, CGSize(48, 24));

    cell->setItem(hcSwitchItem(true));
    EXPECT_EQ(cell->accessoryView().get(), cell->switchView());
    // The switch sits in a 70 by 40 holder flush right, and its centre at y 20 is the holder's
    // middle.
    EXPECT_EQ(cell->switchView()->frame(), CGRect(375 - 70, 0, 70, 40));
    EXPECT_EQ(cell->rightSwitch()->center().y, 20);
}

// A reused cell takes every piece of its right side from the new item.
TEST(HCCommonCellTest, ReusedCellsShowNoStaleState) {
    // Each case builds a fresh cell, shows the first item and then the second, and checks only
    // what the second should leave.
    struct Case {
        const char* what;
        std::shared_ptr<HCCommonItem> first;
        std::shared_ptr<HCCommonItem> second;
        std::function<void(HCCommonCell&)> check;
    } cases[] = {
        {"switch on then off", hcSwitchItem(true), hcSwitchItem(false),
         [](HCCommonCell& c) { EXPECT_FALSE(c.rightSwitch()->isOn()); }},
        {"switch off then on", hcSwitchItem(false), hcSwitchItem(true),
         [](HCCommonCell& c) { EXPECT_TRUE(c.rightSwitch()->isOn()); }},
        {"accessory cleared", HCCommonItem::itemWithTitleRightTitle("t", "r"),
         HCCommonItem::itemWithTitle("t"), [](HCCommonCell& c) { EXPECT_EQ(c.accessoryView(), nullptr); }},
        {"arrow back", HCCommonItem::itemWithTitleRightTitleArrow("t", "r", ""),
         HCCommonItem::itemWithTitleRightTitleArrow("t", "r", "common_icon_arrow"),
         [](HCCommonCell& c) {
             // Going from an empty arrow name to a real one must put the named image back on the
             // text button.
             EXPECT_EQ(c.accessoryBtn()->imageForState(UIControlState::normal),
                       UIImage::imageNamed("common_icon_arrow"));
         }},
        {"two buttons replaced",
         HCCommonItem::itemWithIconTitleSubtitleRight(std::nullopt, "t", std::nullopt, std::nullopt, "b",
                                                      "a"),
         HCCommonItem::itemWithIconTitleSubtitleRight(std::nullopt, "t", std::nullopt, std::nullopt, "d",
                                                      "c"),
         [](HCCommonCell& c) { EXPECT_EQ(c.accessoryRightView()->subviews().size(), 2u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto cell = hcMakeCell();
        cell->setItem(c.first);
        cell->setItem(c.second);
        c.check(*cell);
    }
}

TEST(HCCommonCellTest, SwitchRunsTheItemsControlOperation) {
    auto cell = hcMakeCell();
    auto item = hcSwitchItem(false);
    int runs = 0;
    bool seen = false;
    // Captures runs and seen by reference, so both must stay alive while the cell can still call
    // the closure.
    item->controlOperation = [&](UISwitch& s) {
        ++runs;
        seen = s.isOn();
    };
    cell->setItem(item);
    cell->rightSwitch()->setOn(true);
    // The event is sent by hand after setOn; runs of 1 shows one call for that event, and seen
    // shows the operation read the new on state.
    cell->rightSwitch()->sendActionsForControlEvents(UIControlEvent::valueChanged);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(seen);
}
