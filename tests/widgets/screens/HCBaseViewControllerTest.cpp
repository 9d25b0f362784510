/*
 * Checks HCBaseViewController, a grouped settings table built from HCCommonGroup sections of
 * HCCommonItem rows, shown inside a navigation controller in a UIWindow. Each test fills the
 * screen's groups, then calls show(), which makes the screen the only controller and lets the
 * UIDriver settle layout before any check. The tests cover the table's set-up and the section
 * lookups, what selecting a row does, and how each kind of row renders. For the rendering test, a
 * subclass adds badge buttons. Row selection pushes a screen found by name in TypeRegistry, so
 * SetUp registers a destination screen that records the title it is given.
 */
#include "widgets/screens/HCBaseViewController.h"

#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/BarLookGuard.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/HCBadgeButton.h"
#include "widgets/HCCellRightBtn.h"
#include "widgets/HCCommonCell.h"
#include "widgets/HCCommonGroup.h"
#include "widgets/HCCommonItem.h"

#include <gtest/gtest.h>
#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <algorithm>
#include <map>

namespace {

// The screen a row opens.
class HCTestDestScreen : public UIViewController {
public:
    static std::shared_ptr<HCTestDestScreen> create() {
        return std::shared_ptr<HCTestDestScreen>(new HCTestDestScreen());
    }
    QString shownTitle;
    // Records the title the pushing screen sets, so a test can check that the item's title reached
    // the new screen.
    void setTitle(const QString& title) override {
        shownTitle = title;
        UIViewController::setTitle(title);
    }
};

// A settings screen that shows its items' badges: the cell only stores the
// value, so a screen that wants the bubble places it in the row itself.
class HCBadgeShowingScreen : public HCBaseViewController {
public:
    static std::shared_ptr<HCBadgeShowingScreen> create() {
        return std::shared_ptr<HCBadgeShowingScreen>(new HCBadgeShowingScreen());
    }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override {
        auto cell = HCBaseViewController::cellForRowAtIndexPath(table, indexPath);
        auto row = std::dynamic_pointer_cast<HCCommonCell>(cell);
        // Cells that are not HCCommonCell, or that have no item, pass through untouched.
        if (!row || !row->item()) return cell;
        // The map is keyed by the cell's address, so a reused cell keeps its single badge instead
        // of getting a new one each time it is configured.
        if (!badges_.count(row.get())) {
            auto badge = HCBadgeButton::create();
            row->contentView()->addSubview(badge);
            badges_[row.get()] = badge;
        }
        auto badge = badges_[row.get()];
        // An item without a badge value gets an empty string. The test expects that badge to be
        // hidden.
        badge->setBadgeValue(row->item()->badgeValue.value_or(QString()));
        CGRect f = badge->frame();
        // The width is the title's width plus 10, but never less than the height, so a short value
        // gives a round bubble. For example, a height of 20 and a text width of 8 gives max(20,
        // 18) = 20.
        f.size.width =
            std::max<CGFloat>(f.size.height, badge->titleLabel()->intrinsicContentSize().width + 10);
        // The badge's right edge sits 40 in from the table's right, and it is centred in a row 44
        // high. With a table 375 wide and a badge 20 by 20, the origin is (315, 12).
        f.origin = CGPoint(table.frame().size.width - 40 - f.size.width, (44 - f.size.height) / 2);
        badge->setFrame(f);
        return cell;
    }
    std::map<UITableViewCell*, std::shared_ptr<HCBadgeButton>> badges_;
};

class HCBaseViewControllerTest : public ::testing::Test {
protected:
    BarLookGuard barLook;  // the look this fixture changes goes back when it ends
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        UINavigationBar::resetAppearance();
        // Type registration is repeated for every test. The destination screen is registered only
        // if the name is missing, because the registry outlives each test.
        HCBaseViewController::registerTypes();
        if (!TypeRegistry::contains(QStringLiteral("HCTestDestScreen")))
            registerType<HCTestDestScreen, UIViewController>("HCTestDestScreen", "UIViewController");
        window = UIWindow::create();
        nav = UINavigationController::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        // A plain screen is made for each test. A test may swap it for a subclass before calling
        // show().
        screen = HCBaseViewController::create();
    }
    void TearDown() override {
        // Detaching the root controller lets the window drop the navigation stack before the next
        // SetUp builds a new one.
        window->setRootViewController(nullptr);
        Settings::reset();
    }
    void show() {
        nav->setViewControllers({screen}, false);
        driver.settle();
    }
    std::shared_ptr<HCCommonCell> cellAt(qint64 section, qint64 row) {
        // Returns null when the cell at that path is not an HCCommonCell.
        return std::dynamic_pointer_cast<HCCommonCell>(
            screen->tableView()->cellForRowAtIndexPath(IndexPath(section, row)));
    }

    TestSandbox sandbox;
    VirtualTime time;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UINavigationController> nav;
    std::shared_ptr<HCBaseViewController> screen;
    UIDriver driver;
};

TEST_F(HCBaseViewControllerTest, SetsUpAGroupedTableOfGroups) {
    // The first group already exists, so items can be added to it without calling addCommonGroup.
    auto first = screen->commonGroup();
    first->header = QStringLiteral("通用");
    first->items.push_back(HCCommonItem::itemWithTitle("a"));
    auto second = HCCommonGroup::create();
    screen->addCommonGroup(second);
    // A null group is ignored, which leaves exactly two groups.
    screen->addCommonGroup(nullptr);
    show();
    auto table = screen->tableView();
    const CGRect bounds = UIScreen::mainScreen().bounds();
    // The table spans the screen's width and ends 64 above the screen's bottom.
    EXPECT_EQ(table->frame(), CGRect(0, 0, bounds.size.width, bounds.size.height - 64));
    EXPECT_EQ(table->contentInset(), UIEdgeInsets(-35, 0, 35, 0));
    EXPECT_EQ(table->sectionHeaderHeight(), 10);
    EXPECT_EQ(table->separatorStyle(), UITableViewCellSeparatorStyle::singleLine);
    EXPECT_FALSE(table->showsVerticalScrollIndicator());
    EXPECT_EQ(screen->groups().size(), 2u);
    EXPECT_EQ(screen->commonGroupWithSection(1), second);
    // Section numbers past the last group, or below zero, give nullptr instead of failing.
    EXPECT_EQ(screen->commonGroupWithSection(2), nullptr);
    EXPECT_EQ(screen->commonGroupWithSection(-1), nullptr);
    EXPECT_EQ(screen->titleForHeaderInSection(*table, 0), QStringLiteral("通用"));
    EXPECT_FALSE(screen->titleForFooterInSection(*table, 0).has_value());
    // A section with no group reports zero rows.
    EXPECT_EQ(screen->numberOfRowsInSection(*table, 5), 0);
}

TEST_F(HCBaseViewControllerTest, SelectingPushesTheScreenThenRunsTheOperation) {
    QStringList log;
    auto item = HCCommonItem::itemWithTitle(QStringLiteral("关于我们"));
    item->destVc = QStringLiteral("HCTestDestScreen");
    // The operation records how many controllers are stacked when it runs, to prove that the push
    // came first.
    item->Operation = [&] { log << QStringLiteral("operation, top %1").arg(nav->viewControllers().size()); };
    auto unknown = HCCommonItem::itemWithTitle(QStringLiteral("无"));
    // A destVc name with no registered type pushes nothing, but the row's operation still runs.
    unknown->destVc = QStringLiteral("NoSuchScreen");
    unknown->Operation = [&] { log << QStringLiteral("unknown ran"); };
    screen->commonGroup()->items = {item, unknown};
    show();

    screen->didSelectRowAtIndexPath(*screen->tableView(), IndexPath(0, 0));
    ASSERT_EQ(nav->viewControllers().size(), 2u);
    auto dest = std::dynamic_pointer_cast<HCTestDestScreen>(nav->topViewController());
    ASSERT_TRUE(dest);
    EXPECT_EQ(dest->shownTitle, QStringLiteral("关于我们"));
    EXPECT_EQ(log, QStringList{"operation, top 2"});  // pushed before the operation ran
    driver.settle();

    // Popping back first makes the later checks start from a stack of one again.
    nav->popViewControllerAnimated(false);
    driver.settle();
    screen->didSelectRowAtIndexPath(*screen->tableView(), IndexPath(0, 1));
    screen->didSelectRowAtIndexPath(*screen->tableView(), IndexPath(3, 0));  // no such row
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(log, (QStringList{"operation, top 2", "unknown ran"}));
}

TEST_F(HCBaseViewControllerTest, RendersOneRowOfEachKind) {
    auto badgeScreen = HCBadgeShowingScreen::create();
    // The badge subclass replaces the plain screen before show(), so its cellForRowAtIndexPath
    // builds the rows.
    screen = badgeScreen;
    auto group = screen->commonGroup();
    group->header = QStringLiteral("头部标题");
    group->footer = QStringLiteral("尾部标题");
    auto switchOn = HCCommonItem::itemWithTitle(QStringLiteral("开关开"));
    switchOn->showRightSwitch = true;
    switchOn->rightSwitchOn = true;
    auto switchOff = HCCommonItem::itemWithTitle(QStringLiteral("开关关"));
    switchOff->showRightSwitch = true;
    auto badge5 = HCCommonItem::itemWithTitle(QStringLiteral("角标5"));
    badge5->badgeValue = QStringLiteral("5");
    auto badgeN = HCCommonItem::itemWithTitle(QStringLiteral("角标N"));
    badgeN->badgeValue = QStringLiteral("100");
    // Rows 0 to 8 in this order are the ones looked up by index below: 1 and 2 are the rows with
    // and without an arrow, 4 and 5 the switches, and 7 and 8 the badges.
    group->items = {
        HCCommonItem::itemWithTitle(QStringLiteral("只有标题")),
        HCCommonItem::itemWithTitleRightTitleArrow(QStringLiteral("有箭头"), QStringLiteral("1.0"),
                                                   "common_icon_arrow"),
        HCCommonItem::itemWithTitleRightTitle(QStringLiteral("无箭头"), QStringLiteral("2.0")),
        HCCommonItem::itemWithIconTitleSubtitleRight(std::nullopt, QStringLiteral("两张图"), std::nullopt,
                                                     std::nullopt, "微博", "QQ"),
        switchOn,
        switchOff,
        HCCommonItem::itemWithIconTitleSubtitle("common_icon_arrow", QStringLiteral("图标"),
                                                QStringLiteral("副标题")),
        badge5,
        badgeN,
    };
    show();
    const QImage image = driver.screenshot();
    saveTestImage(image, "settings/kinds.png");

    EXPECT_EQ(screen->tableView()->contentOffset().y, 35);  // the -35 inset pulls the top up
    // Only the item made with an arrow name carries that image on its accessory button.
    EXPECT_EQ(cellAt(0, 1)->accessoryBtn()->imageForState(UIControlState::normal),
              UIImage::imageNamed("common_icon_arrow"));
    EXPECT_NE(cellAt(0, 2)->accessoryBtn()->imageForState(UIControlState::normal),
              UIImage::imageNamed("common_icon_arrow"));
    EXPECT_TRUE(cellAt(0, 4)->rightSwitch()->isOn());
    EXPECT_FALSE(cellAt(0, 5)->rightSwitch()->isOn());
    EXPECT_EQ(cellAt(0, 0)->accessoryView(), nullptr);
    EXPECT_EQ(badgeScreen->badges_.at(cellAt(0, 7).get())->titleForState(UIControlState::normal), "5");
    // A badge value of "100" is expected to show as "N" rather than the full number.
    EXPECT_EQ(badgeScreen->badges_.at(cellAt(0, 8).get())->titleForState(UIControlState::normal), "N");
    EXPECT_FALSE(badgeScreen->badges_.at(cellAt(0, 8).get())->isHidden());
    // Row 0 has no badge value, so its badge exists but is hidden.
    EXPECT_TRUE(badgeScreen->badges_.at(cellAt(0, 0).get())->isHidden());
}

}  // namespace
