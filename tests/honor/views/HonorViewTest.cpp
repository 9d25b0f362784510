/*
 * Drives the honor card on virtual time with no network, checking that registration yields the
 * screen and card by name and that a record fills the name, badge line, task line and lit stars.
 * It also checks the badge and task lines by pixels through honor_card_lines::expectMarkedLine.
 * Star pulses and spins are checked against exact timings (0.5 s each way, π/18 further). Task
 * types light one star each, and the follow task runs only the owner's block. A shown card grows
 * over a cover, closes on a cover tap and refills from the post-honor-data notification. Each test
 * builds its record with honorCardRecord and reads stars with honorLitStars.
 */
#include "api/records/HonorModel.h"
#include "honor/HonorRegistration.h"
#include "honor/HonorViewController.h"
#include "honor/views/HonorStarView.h"
#include "honor/views/HonorView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "shell/contracts/NotificationNames.h"
#include "tests/honor/views/HonorCardLinePixels.h"
#include "tests/support/BarLookGuard.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// How the card is meant to move: five stars; a pulse or a spin takes 0.5 s
// each way; a spin turns a further π/18 (10°).
constexpr int kStars = 5;
// One leg of a pulse or spin. Tests step by half of it to catch a view mid-motion.
constexpr double kStep = 0.5;
constexpr double kTenDegrees = std::numbers::pi / 18;

// Role r12 with badge_number 5 and badge_remanant 3. The 3 appears in the badge line
// "本周还剩3枚徽章可以领取", and a badge_number of 0 shows "已领完" instead. No task marks are set, so no star
// starts lit.
std::shared_ptr<HonorModel> honorCardRecord(const QString& rolename, const QString& userName = {}) {
    auto m = std::make_shared<HonorModel>();
    m->rolename = rolename;
    m->user_name = userName;
    m->role_id = QStringLiteral("r12");
    m->badge_number = Number(qint64(5));
    m->badge_remanant = Number(qint64(3));
    return m;
}

// The lit state of stars 0 to 4 in order, compared whole against expected vectors.
std::vector<bool> honorLitStars(const HonorView& card) {
    std::vector<bool> lit;
    for (int i = 0; i < kStars; ++i) lit.push_back(card.star(i)->isLit());
    return lit;
}

class HonorCardTest : public ::testing::Test {
protected:
    BarLookGuard barLook;  // the look this fixture changes goes back when it ends
    // Screen, application and bar appearance are reset so earlier tests leave no trace. Types are
    // registered before anything is created by name. The window and nav are made key before the
    // first settle.
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        UINavigationBar::resetAppearance();
        registerHonorTypes();
        window = UIWindow::create();
        nav = UINavigationController::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        driver.settle();
    }
    // Dropping the root controller releases the tests' screens before the members are destroyed.
    // barLook, declared first, is destroyed last, so the bar look is restored after everything
    // else.
    void TearDown() override { window->setRootViewController(nullptr); }

    TestSandbox sandbox;
    // Under VirtualTime, driver.advance moves animations by exact amounts, which the timing checks
    // rely on.
    VirtualTime time;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UINavigationController> nav;
    UIDriver driver;
};

}  // namespace

// Creating by the name "HonorViewController" gives a HonorViewController registered as kind of
// BaseViewController. Both honorView factories give a HonorView.
TEST_F(HonorCardTest, RegistrationMakesTheScreenAndTheCardByName) {
    auto screen = TypeRegistry::create<UIViewController>(QStringLiteral("HonorViewController"));
    ASSERT_TRUE(screen);
    EXPECT_TRUE(std::dynamic_pointer_cast<HonorViewController>(screen));
    EXPECT_TRUE(
        TypeRegistry::isKindOf(QStringLiteral("HonorViewController"), QStringLiteral("BaseViewController")));
    EXPECT_TRUE(HonorView::honorView());
    EXPECT_TRUE(std::dynamic_pointer_cast<HonorView>(HonorCard::honorView()));
}

// The role name wins over the user name and is cut to ten UTF-16 units, never splitting a
// surrogate pair. The task line embeds the cut name, not the full one.
TEST_F(HonorCardTest, FillsNameBadgeLineAndStarsFromTheRecord) {
    struct Case {
        const char* what;
        QString rolename, userName;
        qint64 badges;
        QString expectName, expectDepict;
    };
    const Case cases[] = {
        {"role name", QStringLiteral("漩涡鸣人"), QStringLiteral("阿狸"), 5, QStringLiteral("漩涡鸣人"),
         QStringLiteral("本周还剩3枚徽章可以领取")},
        {"user name when no role name", QString(), QStringLiteral("阿狸"), 5, QStringLiteral("阿狸"),
         QStringLiteral("本周还剩3枚徽章可以领取")},
        {"all claimed", QStringLiteral("鸣人"), QString(), 0, QStringLiteral("鸣人"),
         QStringLiteral("已领完")},
        {"eleven characters are cut to ten", QStringLiteral("一二三四五六七八九十十"), QString(), 5,
         QStringLiteral("一二三四五六七八九十"), QStringLiteral("本周还剩3枚徽章可以领取")},
        // Unit 10 is the first half of the emoji: the cut keeps nine units, never half a pair.
        {"an emoji across the cut", QStringLiteral("一二三四五六七八九😀十"), QString(), 5,
         QStringLiteral("一二三四五六七八九"), QStringLiteral("本周还剩3枚徽章可以领取")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto card = HonorView::create();
        auto record = honorCardRecord(c.rolename, c.userName);
        // Each case overrides the badge count, so 0 reaches the "all claimed" text.
        record->badge_number = Number(c.badges);
        card->setHonorModel(record);
        EXPECT_EQ(card->honorModel(), record);
        EXPECT_EQ(card->roleNameLabel()->text(), c.expectName);
        EXPECT_EQ(card->depictLabel()->text(), c.expectDepict);
        EXPECT_EQ(card->bottomLabel()->text(), QStringLiteral("集齐合体星,合成【%1】徽章").arg(c.expectName));
    }

    // Stars by the task marks: done and twinkle light, anything else not.
    auto record = honorCardRecord(QStringLiteral("鸣人"));
    // honor_question "1" lights star 3 here, beside "true" and "twinkle". "false" and "0" leave a
    // star dark.
    record->honor_reply_one = QStringLiteral("true");
    record->honor_attention = QStringLiteral("twinkle");
    record->honor_share = QStringLiteral("false");
    record->honor_question = QStringLiteral("1");
    record->honor_reply_two = QStringLiteral("0");
    auto card = HonorView::create();
    card->setHonorModel(record);
    EXPECT_EQ(honorLitStars(*card), (std::vector<bool>{true, true, false, true, false}));
    // Attention is marked, so the follow button is hidden. Share is false, so its button shows.
    EXPECT_TRUE(card->attentionButton()->isHidden());
    EXPECT_FALSE(card->shareButton()->isHidden());

    // A later record lights more but never puts a star out.
    auto later = honorCardRecord(QStringLiteral("鸣人"));
    later->honor_share = QStringLiteral("true");
    // The later record marks only share, yet stars 0, 1 and 3 stay lit, so lit stars build up
    // across setHonorModel calls.
    card->setHonorModel(later);
    EXPECT_EQ(honorLitStars(*card), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_TRUE(card->shareButton()->isHidden());

    // The task line's strip goes with a composed record and comes back with
    // one not composed; the stars stay hidden.
    EXPECT_FALSE(card->bottomTipView()->isHidden());
    auto composed = honorCardRecord(QStringLiteral("鸣人"));
    composed->honor_acquire = true;
    card->setHonorModel(composed);
    EXPECT_TRUE(card->bottomTipView()->isHidden());
    card->setHonorModel(honorCardRecord(QStringLiteral("鸣人")));
    EXPECT_FALSE(card->bottomTipView()->isHidden());
    EXPECT_TRUE(card->startContainerView()->isHidden());
}

// Each case screenshots a card and checks its lines through expectMarkedLine: 12 points, the
// marked part in pure accent, the words around it black. The uncomposed card checks the badge
// count and the name; the composed one checks the success line's name.
TEST_F(HonorCardTest, BadgeAndTaskLinesAreBlackWithTheNumberAndTheNameInTheAccent) {
    struct Line {
        const char* what;
        UILabel* (HonorView::*label)() const;
        QString text, marked;
    };
    struct Case {
        const char* shot;
        bool composed;
        std::vector<Line> lines;
    };
    const Case cases[] = {
        {"honor-card-lines.png",
         false,
         {{"badge line", &HonorView::depictLabel, QStringLiteral("本周还剩3枚徽章可以领取"),
           QStringLiteral("3")},
          {"task line", &HonorView::bottomLabel, QStringLiteral("集齐合体星,合成【漩涡鸣人】徽章"),
           QStringLiteral("漩涡鸣人")}}},
        {"honor-card-lines-composed.png",
         true,
         {{"composed task line", &HonorView::bottomLabel, QStringLiteral("合成成功,获得【漩涡鸣人】徽章"),
           QStringLiteral("漩涡鸣人")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        auto card = HonorView::create();
        auto record = honorCardRecord(QStringLiteral("漩涡鸣人"));
        record->honor_acquire = c.composed;
        card->setHonorModel(record);
        window->addSubview(card);
        driver.settle();
        const QImage image = driver.screenshot();
        saveTestImage(image, QString::fromLatin1(c.shot));
        for (const Line& line : c.lines) {
            SCOPED_TRACE(line.what);
            // Calls the case's getter through its member pointer to pick the label under test.
            const UILabel& label = *((*card).*line.label)();
            honor_card_lines::expectMarkedLine(image, label, line.text, line.marked);
        }
        card->removeFromSuperview();
    }
}

// Both views turn π/18 past their own start angle in 0.5 s, with the turned one going from 0.5 to
// 0.5 + π/18. With keepForwards true they return to identity in the next 0.5 s; with false they
// stay turned.
TEST_F(HonorCardTest, RotationTurnsATenthOfAHalfTurnFurtherAndBackOnlyWhenKeptForwards) {
    const auto angle = [](const UIView& view) {
        const CGAffineTransform t = view.layer()->presentation().transform;
        return std::atan2(t.b, t.a);
    };
    for (const bool keepForwards : {false, true}) {
        SCOPED_TRACE(keepForwards);
        auto upright = UIView::create(CGRect(10, 10, 40, 40));
        auto turned = UIView::create(CGRect(60, 10, 40, 40));
        turned->setTransform(CGAffineTransform::makeRotation(0.5));
        window->addSubview(upright);
        window->addSubview(turned);
        driver.settle();
        HonorView::rotationWithStartViews({upright, turned}, keepForwards);
        // At 0.25 s the upright view's angle is strictly inside (0, π/18) with 0.01 margins, so it
        // animates rather than jumping.
        driver.advance(kStep / 2);
        EXPECT_GT(angle(*upright), 0.01);
        EXPECT_LT(angle(*upright), kTenDegrees - 0.01);
        driver.advance(kStep / 2);
        // From where each one was, a further π/18.
        EXPECT_NEAR(angle(*upright), kTenDegrees, 1e-3);
        EXPECT_NEAR(angle(*turned), 0.5 + kTenDegrees, 1e-3);
        driver.advance(kStep);
        for (const auto& view : {upright, turned}) {
            if (keepForwards) {
                EXPECT_TRUE(view->transform().isIdentity());
                EXPECT_TRUE(view->layer()->presentation().transform.isIdentity());
            } else {
                EXPECT_FALSE(view->transform().isIdentity());
                EXPECT_FALSE(view->layer()->presentation().transform.isIdentity());
            }
        }
        // Without the return, the upright view holds its π/18 turn after the full 1 s.
        if (!keepForwards) {
            EXPECT_NEAR(angle(*upright), kTenDegrees, 1e-3);
        }
        upright->removeFromSuperview();
        turned->removeFromSuperview();
    }
}

// Types 0 to 4 light the star of the same index, type 5 lights star 3, and 6 and 99 light none.
// Type 1 hides the follow button and type 2 hides the share button.
TEST_F(HonorCardTest, SelectStartTypeLightsOneStarWithAPulse) {
    struct Case {
        quint64 type;
        int star;  // -1: nothing
        bool followHidden, shareHidden;
    };
    const Case cases[] = {
        {0, 0, false, false}, {1, 1, true, false},  {2, 2, false, true},   {3, 3, false, false},
        {4, 4, false, false}, {5, 3, false, false}, {6, -1, false, false}, {99, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto card = HonorView::create();
        card->setHonorModel(honorCardRecord(QStringLiteral("鸣人")));
        window->addSubview(card);
        card->selectStartType(c.type);
        std::vector<bool> expected(kStars, false);
        if (c.star >= 0) expected[c.star] = true;
        EXPECT_EQ(honorLitStars(*card), expected);
        EXPECT_EQ(card->attentionButton()->isHidden(), c.followHidden);
        EXPECT_EQ(card->shareButton()->isHidden(), c.shareHidden);
        if (c.star >= 0) {
            // The pulse: down to 0.2 over 0.5 s, then back over 0.5 s.
            const CALayer& layer = *card->star(c.star)->layer();
            driver.advance(kStep / 2);
            EXPECT_GT(layer.presentation().transform.a, 0.2);
            EXPECT_LT(layer.presentation().transform.a, 1);
            driver.advance(kStep / 2);
            // The scale bottoms out at 0.2 at exactly 0.5 s, and 0.5 s later it is back to
            // identity.
            EXPECT_NEAR(layer.presentation().transform.a, 0.2, 1e-3);
            driver.advance(kStep);
            EXPECT_TRUE(layer.presentation().transform.isIdentity());
        }
        card->removeFromSuperview();
    }
}

// Each named star getter returns the star its type lights, and exactly one star is lit. Types 3
// and 5 both reach agreeStart.
TEST_F(HonorCardTest, EachTaskStarIsTheOneItsTypeLights) {
    using Getter = HonorStarView* (HonorView::*)() const;
    const struct {
        const char* what;
        Getter star;
        quint64 type;
    } cases[] = {{"cos", &HonorView::cosStart, 0},
                 {"attention", &HonorView::attentionStart, 1},
                 {"share", &HonorView::shareStart, 2},
                 {"agree", &HonorView::agreeStart, 3},
                 {"agree by asking", &HonorView::agreeStart, 5},
                 {"sign-in", &HonorView::signInStart, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto card = HonorView::create();
        card->setHonorModel(honorCardRecord(QStringLiteral("鸣人")));
        card->selectStartType(c.type);
        HonorStarView* star = ((*card).*c.star)();
        ASSERT_TRUE(star);
        EXPECT_TRUE(star->isLit());
        const std::vector<bool> lit = honorLitStars(*card);
        EXPECT_EQ(std::count(lit.begin(), lit.end(), true), 1);
    }
}

// The follow button only calls the owner's block, once per tap. With no block the tap has no
// effect, and in both cases the card stays put with all stars dark.
TEST_F(HonorCardTest, FollowTaskRunsOnlyTheOwnersBlock) {
    for (const bool withBlock : {false, true}) {
        SCOPED_TRACE(withBlock);
        auto card = HonorView::create();
        card->setHonorModel(honorCardRecord(QStringLiteral("鸣人")));
        window->addSubview(card);
        driver.settle();
        int runs = 0;
        if (withBlock) card->setAttentionBlock([&] { ++runs; });
        ASSERT_FALSE(card->attentionButton()->isHidden());
        driver.tapView(*card->attentionButton());
        EXPECT_EQ(runs, withBlock ? 1 : 0);
        // Nothing else: the card stays as it was, no star changes.
        EXPECT_EQ(card->superview(), window.get());
        EXPECT_EQ(honorLitStars(*card), std::vector<bool>(kStars, false));
        card->removeFromSuperview();
    }
}

// alertHonorViewWith adds the card and its cover to the screen's view with the card centred. The
// card grows in, settles, pulses its done star, then fires the completion once.
TEST_F(HonorCardTest, ShowsScaledInOverACoverAndClosesOnACoverTap) {
    auto screen = HonorViewController::create();
    nav->setViewControllers({screen}, false);
    driver.settle();
    auto record = honorCardRecord(QStringLiteral("漩涡鸣人"));
    record->honor_reply_one = QStringLiteral("true");

    int completions = 0, dismissals = 0;
    screen->alertHonorViewWith(record, [&] { ++completions; });
    auto card = std::dynamic_pointer_cast<HonorView>(screen->honorView());
    ASSERT_TRUE(card);
    card->setDimissBlock([&] { ++dismissals; });
    ASSERT_TRUE(card->coverView());
    EXPECT_EQ(card->superview(), screen->view().get());
    EXPECT_EQ(card->coverView()->superview(), screen->view().get());
    EXPECT_EQ(card->center(),
              CGPoint(screen->view()->bounds().size.width / 2, screen->view()->bounds().size.height / 2));

    driver.advance(0.25);
    // At 0.25 s the card's scale is between 0.01 and 1.1, so it is partway through the grow.
    EXPECT_GT(card->layer()->presentation().transform.a, 0.01);
    EXPECT_LT(card->layer()->presentation().transform.a, 1.1);
    EXPECT_EQ(completions, 0);
    saveTestImage(driver.screenshot(), QStringLiteral("honor-card-growing.png"));

    driver.advance(0.5 + 0.2 - 0.25);  // to the end of the grow (0.5 s) and the settle (0.2 s)
    EXPECT_EQ(completions, 0) << "the done stars pulse first";
    EXPECT_TRUE(card->layer()->presentation().transform.isIdentity());
    driver.advance(kStep / 2);
    EXPECT_LT(card->star(0)->layer()->presentation().transform.a, 0.99)
        << "a done star pulses at the show's end";
    EXPECT_EQ(completions, 0);
    // 0.7 + 0.25 + 0.26 = 1.21 s, just past the end of the 1 s pulse, when the completion fires.
    driver.advance(kStep / 2 + 0.01);
    EXPECT_EQ(completions, 1);
    // Another 0.6 s lets the pulse end fully before the settled screenshot.
    driver.advance(kStep + 0.1);
    const QImage settled = driver.screenshot();
    saveTestImage(settled, QStringLiteral("honor-card-settled.png"));
    QStringList texts = driver.visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("漩涡鸣人")));
    EXPECT_TRUE(texts.contains(QStringLiteral("本周还剩3枚徽章可以领取")));
    EXPECT_TRUE(texts.contains(QStringLiteral("去关注")));
    EXPECT_TRUE(texts.contains(QStringLiteral("去分享")));
    // The lit first star is gold in the picture.
    const CGPoint starCentre = card->star(0)->convertPointToView(CGPoint(18, 18), nullptr);
    const qreal s = settled.devicePixelRatio();
    const QColor starPixel = settled.pixelColor(int(starCentre.x * s), int(starCentre.y * s));
    EXPECT_EQ(starPixel.rgb(), palette::honorStarLit().toQColor().rgb());
    // The task line sits on its strip: a gold star at the strip's left end,
    // plain white past the rules where the strip ends.
    ASSERT_FALSE(card->bottomTipView()->isHidden());
    // Maps a point in the strip's space to the screenshot pixel beneath it.
    const auto pixelAt = [&](const CGPoint& inStrip) {
        const CGPoint p = card->bottomTipView()->convertPointToView(inStrip, nullptr);
        return settled.pixelColor(int(p.x * s), int(p.y * s));
    };
    // Red over 200, green over 140 and blue under 90 reads as gold, unlike the strip's plain line
    // colour.
    const QColor tipStar = pixelAt(CGPoint(16.8, 14.6));
    EXPECT_GT(tipStar.red(), 200);
    EXPECT_GT(tipStar.green(), 140);
    EXPECT_LT(tipStar.blue(), 90) << "gold, not the plain line";
    const QColor tipMiddle = pixelAt(CGPoint(60, 14));
    EXPECT_EQ(tipMiddle.red(), tipMiddle.blue()) << "grey between the star and the text";

    // A second popup while the card is held runs only the completion.
    screen->alertHonorViewWith(honorCardRecord(QStringLiteral("别的")), [&] { ++completions; });
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(card->roleNameLabel()->text(), QStringLiteral("漩涡鸣人"));

    // A tap on the cover (outside the card) closes it.
    driver.tapPoint(CGPoint(20, 600));
    driver.advance(0.5);
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(card->superview(), nullptr);
    EXPECT_EQ(card->coverView(), nullptr);
}

// A post carrying a record under "KPostHonorData" refills a card that was never shown. The name
// becomes 佐助 and star 1 lights from the attention mark.
TEST_F(HonorCardTest, EveryLiveCardRefillsFromThePostedRecord) {
    auto card = HonorView::create();
    card->setHonorModel(honorCardRecord(QStringLiteral("鸣人")));
    auto update = honorCardRecord(QStringLiteral("佐助"));
    update->honor_attention = QStringLiteral("true");
    NotificationCenter::defaultCenter().post(
        QString(kPostHonorDataNotification), {},
        {{QStringLiteral("KPostHonorData"), QVariant::fromValue(update)}});
    EXPECT_EQ(card->roleNameLabel()->text(), QStringLiteral("佐助"));
    EXPECT_TRUE(card->star(1)->isLit());

    // A post without a record leaves the card as it is.
    NotificationCenter::defaultCenter().post(QString(kPostHonorDataNotification));
    EXPECT_EQ(card->honorModel(), update);
}
