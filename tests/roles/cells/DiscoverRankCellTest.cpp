/*
 * Loads the DiscoverRankCell nib by name and checks the cell's reuse identifier, selection style
 * and clear background. It checks that its two rank buttons do nothing until handlers are set
 * through the RankEntryCell interface, and then run only their own handler. It checks that each
 * caption sits inside its button at the offsets asserted. It ends by creating RankViewController
 * through the type registry and checking that a rank type set through RankScreen reads back
 * unchanged.
 */
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "roles/RankViewController.h"
#include "roles/RolesRegistration.h"
#include "roles/cells/DiscoverRankCell.h"
#include "shell/contracts/RankEntryCell.h"
#include "shell/contracts/RankScreen.h"
#include "tests/support/TestSandbox.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>

TEST(DiscoverRankCellTest, LoadedByNameItsButtonsRunOnlySetHandlers) {
    TestSandbox sandbox;
    VirtualTime time;
    UIScreen::mainScreen().resetToDefault();
    // Registration comes before the nib load so the nib's class name can resolve to
    // DiscoverRankCell; the cast below checks that it did.
    registerRolesTypes();
    auto views = UINib::loadNibNamed(QStringLiteral("DiscoverRankCell"));
    ASSERT_FALSE(views.empty());
    // The cell is taken as the last top-level view the nib yields.
    auto cell = std::dynamic_pointer_cast<DiscoverRankCell>(views.back());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("DiscoverRankCellID"));
    EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::none);
    // An 85-point height is what the button asserts below assume: buttons from y 10 to 75 leave 10
    // points above and below.
    cell->setFrame(CGRect(0, 0, 375, 85));
    auto window = UIWindow::create();
    window->addSubview(cell);
    window->makeKeyAndVisible();
    UIDriver driver;
    driver.settle();

    // Without handlers a tap does nothing (and does not crash).
    driver.tapView(*cell->userRankButton());
    driver.tapView(*cell->roleRankButton());
    QStringList ran;
    // Handlers are set through the RankEntryCell reference, so the test covers the contract rather
    // than the concrete cell's own setters.
    RankEntryCell& entry = *cell;
    entry.setUserRankHandler([&] { ran << "user"; });
    entry.setRoleRankHandler([&] { ran << "role"; });
    driver.tapView(*cell->userRankButton());
    driver.tapView(*cell->roleRankButton());
    // The order, and the absence of entries from the two earlier taps, shows each tap ran exactly
    // its own handler once.
    EXPECT_EQ(ran, QStringList({"user", "role"}));
    EXPECT_TRUE(driver.findView(QStringLiteral("用户排行")));
    EXPECT_TRUE(driver.findView(QStringLiteral("明星排行")));
    // Each caption is centred 20 right of its button's centre, centred
    // vertically, and stays inside the button; the cards keep a margin above.
    for (auto [button, label] : {std::pair{cell->userRankButton(), cell->userRankLabel()},
                                 std::pair{cell->roleRankButton(), cell->roleRankLabel()}}) {
        ASSERT_TRUE(button && label);
        EXPECT_EQ(label->superview(), button);
        // For a 150-wide button the caption's centre must land at x 95, and its right edge may not
        // pass 140.
        EXPECT_DOUBLE_EQ(label->frame().midX(), button->bounds().width() / 2 + 20);
        EXPECT_LE(label->frame().maxX(), button->bounds().width() - 10);
        EXPECT_EQ(button->frame().minY(), 10);
        EXPECT_EQ(button->frame().maxY(), 75);
        EXPECT_NEAR(label->frame().midY(), button->bounds().height() / 2, 0.5);
        EXPECT_GT(label->frame().width(), 0);
        EXPECT_EQ(label->textColor(), palette::accent());
    }
    EXPECT_EQ(cell->backgroundColor(), UIColor::clearColor());

    // The controller is built by its registered name, as the shell would, and used only through
    // RankScreen.
    auto rank = TypeRegistry::create<UIViewController>(QStringLiteral("RankViewController"));
    auto screen = std::dynamic_pointer_cast<RankScreen>(rank);
    ASSERT_NE(screen, nullptr);
    screen->setCurrentRankType(2);
    EXPECT_EQ(screen->currentRankType(), 2);
    // Detaching the root controller leaves the window without one at the end of the test.
    window->setRootViewController(nullptr);
}
