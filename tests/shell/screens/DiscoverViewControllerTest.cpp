/*
 * Checks that the discover screen shows a one-section list of two rows and that its taps open the
 * right screens. The ranking and friend-search screens and the ranking row are replaced by doubles
 * registered under the names they are built by, so a push can be caught as a double and the row's
 * two buttons can be tapped directly. Each test begins with a reset screen and application, the
 * bar themes, and the discover screen made by name inside a base navigation controller in a key
 * window.
 */
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIWindow.h"
#include "shell/ShellRegistration.h"
#include "shell/bases/BaseNavigationController.h"
#include "shell/contracts/RankEntryCell.h"
#include "shell/contracts/RankScreen.h"
#include "shell/screens/DiscoverViewController.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>

namespace {

// The ranking screen as the shell knows it: a title and a rank type.
class DiscoverRankScreenDouble : public UIViewController, public RankScreen {
public:
    // The constructor is private, so create is the only way to get one and it is always owned by a
    // shared_ptr.
    static std::shared_ptr<DiscoverRankScreenDouble> create() {
        return std::shared_ptr<DiscoverRankScreenDouble>(new DiscoverRankScreenDouble());
    }
    // Returns whatever setCurrentRankType last stored, starting from 0, so the test reads back the
    // type the discover screen chose.
    int currentRankType() const override { return type_; }
    void setCurrentRankType(int type) override { type_ = type; }

private:
    DiscoverRankScreenDouble() = default;
    int type_ = 0;
};

// Only its type matters: the test checks that a tap on the second row pushes one of these.
class DiscoverSearchScreenDouble : public UIViewController {
public:
    static std::shared_ptr<DiscoverSearchScreenDouble> create() {
        return std::shared_ptr<DiscoverSearchScreenDouble>(new DiscoverSearchScreenDouble());
    }

private:
    DiscoverSearchScreenDouble() = default;
};

// The ranking row: two buttons that run the handlers.
class DiscoverRankCellDouble : public UITableViewCell, public RankEntryCell {
public:
    static std::shared_ptr<DiscoverRankCellDouble> create() {
        auto cell = std::shared_ptr<DiscoverRankCellDouble>(new DiscoverRankCellDouble());
        // The buttons cover x 10–110 and 200–300 of the row and leave 110–200 empty; the test taps
        // at x 150 to hit neither.
        cell->user = UIButton::create(CGRect(10, 0, 100, 75));
        cell->role = UIButton::create(CGRect(200, 0, 100, 75));
        for (auto* b : {cell->user.get(), cell->role.get()}) cell->contentView()->addSubview(b->sharedView());
        // The actions hold the cell weakly, since a strong capture would let the buttons' actions
        // keep their own cell alive. Once the cell is gone, or while no handler is set, a tap does
        // nothing.
        std::weak_ptr<DiscoverRankCellDouble> weak = cell;
        cell->user->addTarget(
            weak,
            [weak](UIControl&) {
                if (auto c = weak.lock(); c && c->userHandler) c->userHandler();
            },
            UIControlEvents(UIControlEvent::touchUpInside));
        cell->role->addTarget(
            weak,
            [weak](UIControl&) {
                if (auto c = weak.lock(); c && c->roleHandler) c->roleHandler();
            },
            UIControlEvents(UIControlEvent::touchUpInside));
        return cell;
    }
    // These are what the button actions call, so a tap runs whatever handler the discover screen
    // gave the row.
    void setUserRankHandler(Handler handler) override { userHandler = std::move(handler); }
    void setRoleRankHandler(Handler handler) override { roleHandler = std::move(handler); }
    std::shared_ptr<UIButton> user, role;
    Handler userHandler, roleHandler;

private:
    DiscoverRankCellDouble()
        : UITableViewCell(UITableViewCellStyle::defaultStyle, QStringLiteral("DiscoverRankCellID")) {}
};

class DiscoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        // Other suites reset the app-wide bar look; the app sets it once.
        BaseNavigationController::setNavigationBarTheme();
        BaseNavigationController::setBarButtonItemTheme();
        registerShellTypes();
        // Registered under the names the discover screen builds by, so its pushes produce these
        // doubles and the test can cast the top screen to them.
        registerType<DiscoverRankScreenDouble, UIViewController>("RankViewController", "UIViewController");
        registerType<DiscoverSearchScreenDouble, UIViewController>("SearchFriendViewController",
                                                                   "UIViewController");
        // The ranking row comes from this nib, so the first row's cell is the double whose buttons
        // the test can reach.
        UINib::registerNib(QStringLiteral("DiscoverRankCell"), [] {
            return std::vector<std::shared_ptr<UIView>>{DiscoverRankCellDouble::create()};
        });
        window = UIWindow::create();
        discover = std::dynamic_pointer_cast<DiscoverViewController>(
            TypeRegistry::create<UIViewController>(QStringLiteral("DiscoverViewController")));
        ASSERT_NE(discover, nullptr);
        nav = BaseNavigationController::create(discover);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        driver.settle();
    }
    void TearDown() override {
        window->setRootViewController(nullptr);
        // Settings are reset after each test, so values stored during it are gone before the next
        // SetUp.
        Settings::reset();
    }

    TestSandbox sandbox;
    VirtualTime time;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<DiscoverViewController> discover;
    std::shared_ptr<BaseNavigationController> nav;
    UIDriver driver;
};

}  // namespace

TEST_F(DiscoverTest, TwoRowsWhoseButtonsAndSecondRowPush) {
    auto table = discover->tableView();
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);
    EXPECT_EQ(table->separatorStyle(), UITableViewCellSeparatorStyle::none);
    auto rankCell =
        std::dynamic_pointer_cast<DiscoverRankCellDouble>(table->cellForRowAtIndexPath(IndexPath(0, 0)));
    ASSERT_NE(rankCell, nullptr);
    // The two rows get different heights: 85 points for the ranking row, 75 for the search row.
    EXPECT_EQ(rankCell->frame().size.height, 85);
    auto searchCell = table->cellForRowAtIndexPath(IndexPath(0, 1));
    ASSERT_NE(searchCell, nullptr);
    EXPECT_EQ(searchCell->reuseIdentifier(), QStringLiteral("DiscoverCellID1"));
    EXPECT_EQ(searchCell->frame().size.height, 75);
    EXPECT_NE(searchCell->viewWithTag(DiscoverViewController::kSearchImageTag), nullptr);

    struct Case {
        const char* which;
        QString title;
        int type;
    };
    // The user button must push a screen with the user-ranking title and type 1, the role button
    // one with its title and type 2. Popping back to the root after each case lets the second
    // start from the discover screen alone.
    for (const Case& c :
         {Case{"user", QStringLiteral("用户排行"), 1}, Case{"role", QStringLiteral("明星排行"), 2}}) {
        SCOPED_TRACE(c.which);
        driver.tapView(std::string(c.which) == "user" ? *rankCell->user : *rankCell->role);
        driver.advance(1);
        auto rank = std::dynamic_pointer_cast<DiscoverRankScreenDouble>(nav->topViewController());
        ASSERT_NE(rank, nullptr);
        EXPECT_EQ(rank->title(), c.title);
        EXPECT_EQ(rank->currentRankType(), c.type);
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
    }

    // The first row outside its buttons opens nothing; the second opens friend search.
    driver.tapPoint(rankCell->convertRectToView(CGRect(150, 40, 1, 1), nullptr).origin);
    driver.advance(1);
    // Only the discover screen is on the stack: the tap between the buttons pushed nothing.
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    driver.tapView(*searchCell);
    driver.advance(1);
    EXPECT_NE(std::dynamic_pointer_cast<DiscoverSearchScreenDouble>(nav->topViewController()), nullptr);
    EXPECT_TRUE(nav->topViewController()->hidesBottomBarWhenPushed());
}
