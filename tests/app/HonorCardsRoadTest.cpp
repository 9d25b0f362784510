// The honor cards a person meets in the running app against the sample
// server: a role's honor card from the stars screen of the Mine tab, and
// another user's intimacy card from that user's space.
#include "honor/views/HonorView.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "shell/contracts/MoreOptionCard.h"
#include "shell/screens/OtherUserCardViewController.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/SampleAppTest.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/app/support/ViewTree.h"
#include "tests/honor/views/HonorCardLinePixels.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

namespace {

class HonorCardsRoadTest : public SampleAppTest {
protected:
    QImage step(const QString& name) {
        settleAWhile();
        const QImage shot = driver.screenshot();
        saveTestImage(shot, QStringLiteral("honor-cards/%1.png").arg(name));
        return shot;
    }
    bool hittable(const QString& text) const {
        auto view = driver.findView(text);
        return view && driver.isHittable(*view);
    }
};

}  // namespace

// Mine, signed in from its avatar (the badges are the user's own), "明星",
// "徽章", a role whose badge is still to compose: its card says how many
// badges are left this week with the number in the accent, and the task
// line picks out the role's name the same way.
TEST_F(HonorCardsRoadTest, ARolesCardMarksTheBadgesLeftAndTheRoleInTheAccent) {
    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
    ASSERT_TRUE(sample_question_road::signInOnMine(app, driver));
    step(QStringLiteral("1-mine"));
    ASSERT_TRUE(driver.tap(QStringLiteral("明星")));
    step(QStringLiteral("2-stars"));
    ASSERT_TRUE(driver.tap(QStringLiteral("徽章")));
    step(QStringLiteral("3-badges"));
    const QString role = QStringLiteral("铁拳阿烈");  // the sample's first role not composed
    for (int i = 0; i < 12 && !hittable(role); ++i) {
        driver.swipe(CGPoint(187, 500), CGPoint(187, 300), 0.3);
        settleAWhile();
    }
    ASSERT_TRUE(hittable(role));
    ASSERT_TRUE(driver.tap(role));
    driver.advance(2);  // the card grows in, then its done stars pulse
    const QImage shot = step(QStringLiteral("4-card"));

    std::shared_ptr<HonorView> card;
    for (const auto& shown : view_tree::findAll<HonorView>(*app.window()))
        if (driver.isVisible(*shown)) card = shown;
    ASSERT_TRUE(card);
    EXPECT_EQ(card->roleNameLabel()->text(), role);
    {
        SCOPED_TRACE("badge line");
        honor_card_lines::expectMarkedLine(shot, *card->depictLabel(),
                                           QStringLiteral("本周还剩1枚徽章可以领取"), QStringLiteral("1"));
    }
    {
        SCOPED_TRACE("task line");
        honor_card_lines::expectMarkedLine(shot, *card->bottomLabel(),
                                           QStringLiteral("集齐合体星,合成【铁拳阿烈】徽章"), role);
    }
}

// Discover, the user ranking, the week's first user's card, that user's
// space, "亲密度": the card lists the user's roles on the list's grey, and
// its white 1-point border shows between that grey and the dimmed space.
TEST_F(HonorCardsRoadTest, AnotherUsersIntimacyCardShowsItsWhiteBorderOnTheListsGrey) {
    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
    ASSERT_TRUE(driver.tap(QStringLiteral("发现")));
    step(QStringLiteral("5-discover"));
    ASSERT_TRUE(driver.tap(QStringLiteral("用户排行")));
    step(QStringLiteral("6-rank"));
    driver.tapPoint(CGPoint(75, 140));  // the week's first user's picture
    step(QStringLiteral("7-user-card"));
    std::shared_ptr<MoreOptionCard> userCard;
    for (const auto& shown : view_tree::findAll<MoreOptionCard>(*app.window()))
        if (driver.isVisible(*shown)) userCard = shown;
    ASSERT_TRUE(userCard);
    driver.tapView(*userCard->headerButton());
    driver.advance(1);
    step(QStringLiteral("8-space"));
    ASSERT_TRUE(driver.tap(QStringLiteral("亲密度")));
    driver.advance(1);
    const QImage shot = step(QStringLiteral("9-intimacy-card"));

    auto card = std::dynamic_pointer_cast<OtherUserCardViewController>(visible());
    ASSERT_TRUE(card);
    const auto table = card->tableView();
    const qint64 rows = table->numberOfRowsInSection(0);
    ASSERT_GT(rows, 0);
    const CGRect box = card->containerView()->convertRectToView(card->containerView()->bounds(), nullptr);
    const CGRect lastRow =
        table->convertRectToView(table->rectForRowAtIndexPath(IndexPath(0, rows - 1)), nullptr);
    const CGFloat under = box.maxY() - 20;
    ASSERT_LT(lastRow.maxY(), under) << "the grey shows under the rows";

    const qreal s = shot.devicePixelRatio();
    const auto px = [&](qreal x, qreal y) { return shot.pixelColor(int(x * s), int(y * s)); };
    const QColor white = palette::background().toQColor();
    const QColor grey = palette::pageBackground().toQColor();
    // The left and bottom edges, away from the rounded corners: outside the
    // dimmed space, on the edge the white border, inside the list's grey.
    EXPECT_EQ(px(box.minX() + 0.5, under), white);
    EXPECT_EQ(px(box.minX() + 1.5, under), grey);
    EXPECT_NE(px(box.minX() - 0.5, under), white);
    EXPECT_EQ(px(box.midX(), box.maxY() - 0.5), white);
    EXPECT_EQ(px(box.midX(), box.maxY() - 1.5), grey);
    EXPECT_NE(px(box.midX(), box.maxY() + 0.5), white);
    // The rows white on it.
    EXPECT_EQ(px(lastRow.maxX() - 10, lastRow.midY()), white);
}
