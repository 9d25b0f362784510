/*
 * Drives the two intimacy popups, the level card and the relation picker, inside a real window
 * through a UI driver. The tests check each popup's text, colours, button handlers and the
 * relation string that confirm hands on. Each test builds a fresh popup. Tests that tap or read
 * pixels put it in an alert container through showInAlert, with virtual time advanced so the
 * presentation has ended. The public helpers tick a relation row, flip the own-name switch and
 * type into the field, and the relation cases call them through a reference to the fixture.
 * Screenshots are read at doubled point coordinates and are also saved under the test output path.
 */
#include "honor/HonorRegistration.h"
#include "honor/views/IntimacyLevelView.h"
#include "honor/views/IntimacyRelationView.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/FDAlertView.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

class IntimacyPopupsTest : public ::testing::Test {
protected:
    // The screen is reset and the honor types are registered before any view is made. The shared
    // image loader is pointed at this fixture's fake source, so picture loads during the test go
    // through it.
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        registerHonorTypes();
        ImageLoader::setShared(loader);
        window = UIWindow::create();
        screen = UIViewController::create();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        screen->view()->setBackgroundColor(UIColor::whiteColor());
        driver.settle();
    }
    // Detaching the root controller takes the screen's views out of the window. The shared loader
    // is cleared because SetUp set it to a member that dies with the fixture.
    void TearDown() override {
        window->setRootViewController(nullptr);
        ImageLoader::setShared(nullptr);
    }
    // The popup in an alert container over the plain screen, without the pop-in.
    std::shared_ptr<FDAlertView> showInAlert(const std::shared_ptr<UIView>& popup) {
        // Even with the animation off, half a second of virtual time is advanced before returning,
        // so the alert has finished showing before the test taps or takes screenshots.
        auto alert = FDAlertView::create();
        alert->setContentView(popup);
        alert->showWithAnimation(false);
        driver.advance(0.5);
        return alert;
    }

public:
    // The ready name's row of the relation popup.
    std::shared_ptr<UITableViewCell> relationRow(IntimacyRelationView& popup, int row) {
        // Section 0 at the given row. The result can be null if the table has no cell there;
        // tickRelation asserts against that.
        return popup.checkView()->cellForRowAtIndexPath(IndexPath(0, row));
    }
    void tickRelation(IntimacyRelationView& popup, int row) {
        auto cell = relationRow(popup, row);
        ASSERT_TRUE(cell);
        driver.tapView(*cell);
    }
    // The keyboard covers the switch: a tap on the card lowers it first.
    void flipSwitch(IntimacyRelationView& popup) {
        // The card is tapped only while the field is editing. The half second lets the keyboard
        // finish lowering before the switch under it is tapped.
        if (popup.textFiled()->isFirstResponder()) {
            driver.tapView(*popup.titleTopLabel());
            driver.advance(0.5);
        }
        driver.tapView(*popup.switchView());
    }
    // The field must become first responder before typing starts. An ASSERT in a void helper only
    // returns from the helper, so a caller carries on after such a failure.
    void typeOwnName(IntimacyRelationView& popup, const QString& text) {
        driver.tapView(*popup.textFiled());
        ASSERT_TRUE(popup.textFiled()->isFirstResponder());
        ASSERT_TRUE(driver.typeText(text));
    }

protected:
    // Both images are converted to ARGB32 first, so a difference in storage format alone does not
    // make them unequal. The comparison is then pixel for pixel.
    static bool sameImage(const UIImage& a, const UIImage& b) {
        return a.cgImage().convertToFormat(QImage::Format_ARGB32) ==
               b.cgImage().convertToFormat(QImage::Format_ARGB32);
    }

    TestSandbox sandbox;
    VirtualTime time;
    // The loader is built from source in its initializer, so source must stay declared above
    // loader; members are initialized in declaration order.
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIViewController> screen;
    UIDriver driver;
};

}  // namespace

// For each points value, the title must be the lead plus the highest threshold reached. The lead
// is in text colour, the threshold in accent, and every character is 15 pt. For example, 999
// reaches 200 and 400 but not 1000, so the title ends in "400" and the senior gift and picture
// show. 199 reaches none, so the threshold and gift text are empty and the image is null.
TEST_F(IntimacyPopupsTest, LevelFollowsTheHighestThresholdReached) {
    const struct {
        qint64 points;
        QString threshold;
        QString gift;
        QString picture;
    } cases[] = {
        {200, "200", "送你我的初级带盐", "daiyan_chuji_selected"},
        {399, "200", "送你我的初级带盐", "daiyan_chuji_selected"},
        {400, "400", "送你我的高级带盐", "daiyan_gaoji_selected"},
        {999, "400", "送你我的高级带盐", "daiyan_gaoji_selected"},
        {1000, "1000+", "赐予你我的红名", "honor_redName_selected"},
        {5000, "1000+", "赐予你我的红名", "honor_redName_selected"},
        {199, "", "", ""},
    };
    // titleLead is read from the class, so the colour split below follows the real lead length
    // rather than a fixed count.
    const QString lead = IntimacyLevelView::titleLead();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        auto popup = IntimacyLevelView::intimacyLevelView();
        EXPECT_DOUBLE_EQ(popup->layer()->cornerRadius(), 10);
        popup->setLevelNumber(c.points);
        const auto& title = *popup->titleOneLabel()->attributedText();
        ASSERT_EQ(title.string(), lead + c.threshold);
        // Every character index is checked: indices below the lead's size expect the text colour,
        // and the rest expect the accent.
        for (qsizetype i = 0; i < title.string().size(); ++i) {
            const auto attributes = title.attributesAtIndex(i);
            EXPECT_EQ(*attributes.foregroundColor, i < lead.size() ? palette::text() : palette::accent())
                << i;
            EXPECT_DOUBLE_EQ(attributes.font->pointSize(), 15) << i;
        }
        EXPECT_EQ(popup->timeTwoLabel()->text(), c.gift);
        // An empty expected picture means no image at all. Otherwise the image must match the
        // named picture, or its placeholder, at 60×60.
        if (c.picture.isEmpty())
            EXPECT_TRUE(popup->levelImageView()->image().isNull());
        else
            EXPECT_TRUE(sameImage(popup->levelImageView()->image(),
                                  PictureOrPlaceholder::named(c.picture, CGSize(60, 60))));
    }
}

// Taps with no handlers set must neither fail nor close the popup. Once handlers are set, each
// button runs only its own handler, in tap order, and the popup stays in its window because hiding
// is left to the caller.
TEST_F(IntimacyPopupsTest, LevelButtonsRunOnlyTheirHandlers) {
    auto popup = IntimacyLevelView::intimacyLevelView();
    popup->setLevelNumber(400);
    auto alert = showInAlert(popup);
    // Without handlers a tap does nothing (and the popup stays).
    driver.tapView(*popup->cancelButton());
    // The popup still having a window shows it is still on screen after the handler-less taps.
    driver.tapView(*popup->confirmButton());
    EXPECT_TRUE(popup->window());
    QStringList ran;
    popup->setCancelHandler([&] { ran << "cancel"; });
    popup->setConfirmHandler([&] { ran << "confirm"; });
    driver.tapView(*popup->confirmButton());
    driver.tapView(*popup->cancelButton());
    EXPECT_EQ(ran, (QStringList{"confirm", "cancel"}));
    EXPECT_TRUE(popup->window()) << "hiding is the caller's";

    // The buttons' look.
    UIButton& cancel = *popup->cancelButton();
    // Both buttons are pill-shaped (corner radius half the height) with a 1-point border and no
    // highlight dimming.
    UIButton& confirm = *popup->confirmButton();
    EXPECT_EQ(cancel.currentTitle(), QStringLiteral("取消"));
    EXPECT_EQ(cancel.currentTitleColor(), palette::cancelBlue());
    EXPECT_EQ(confirm.currentTitle(), QStringLiteral("确认"));
    EXPECT_EQ(confirm.currentTitleColor(), UIColor::whiteColor());
    for (UIButton* b : {&cancel, &confirm}) {
        EXPECT_DOUBLE_EQ(b->layer()->cornerRadius(), b->bounds().height() / 2);
        EXPECT_DOUBLE_EQ(b->layer()->borderWidth(), 1);
        EXPECT_FALSE(b->adjustsImageWhenHighlighted());
    }
    alert->hide();
}

// Renders a card for 200, 400 and 1200 points and reads pixels from each screenshot.
TEST_F(IntimacyPopupsTest, RendersTheLevelCards) {
    for (qint64 points : {200, 400, 1200}) {
        SCOPED_TRACE(points);
        auto popup = IntimacyLevelView::intimacyLevelView();
        popup->setRoleIconUrl(QString());
        popup->setLevelNumber(points);
        auto alert = showInAlert(popup);
        const QString name = QStringLiteral("intimacy_level_%1.png").arg(points);
        ASSERT_TRUE(driver.saveScreenshot(testOutputPath(name)));
        const QImage shot = driver.screenshot();
        // The red number of the title, the accent of "确认", the gift picture drawn.
        const CGRect confirm =
            popup->confirmButton()->convertRectToView(popup->confirmButton()->bounds(), nullptr);
        // The pixel 30 screenshot pixels in from the confirm button's left edge, at its vertical
        // middle, must be exactly the accent colour.
        EXPECT_EQ(shot.pixelColor(int(confirm.minX() * 2 + 30), int(confirm.midY() * 2)),
                  palette::accent().toQColor());
        const CGRect gift =
            popup->levelImageView()->convertRectToView(popup->levelImageView()->bounds(), nullptr);
        // Every other screenshot pixel inside the gift image's rectangle is sampled, which is one
        // sample per point. More than 100 non-white samples count as the picture having been
        // drawn.
        int drawn = 0;
        for (int y = int(gift.minY() * 2); y < int(gift.maxY() * 2); y += 2)
            for (int x = int(gift.minX() * 2); x < int(gift.maxX() * 2); x += 2)
                drawn += shot.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
        EXPECT_GT(drawn, 100);
        EXPECT_TRUE(driver.findView(QStringLiteral("徽章")));
        // Hiding and advancing half a second clears this alert before the next points value shows
        // its own.
        alert->hide();
        driver.advance(0.5);
    }
}

// Each case runs its steps on a fresh popup, lowers the keyboard and taps confirm. It then expects
// exactly one call, carrying the expected string with matching nullness. When nothing is chosen,
// confirm passes a null string; a blank-only name passes an empty, non-null one.
TEST_F(IntimacyPopupsTest, RelationConfirmHandsOnTheTrimmedChoice) {
    // The expected value equals this input, so a 40-character name must come through uncut.
    const QString forty = QString(40, QChar(0x540D));  // 名 x 40
    const struct {
        const char* name;
        std::function<void(IntimacyPopupsTest&, IntimacyRelationView&)> steps;
        QString expected;  // null: nothing chosen
    } cases[] = {
        {"ticked", [](auto& t, auto& p) { t.tickRelation(p, 2); }, QStringLiteral("床友")},
        {"nothing ticked", [](auto&, auto&) {}, QString()},
        {"typed with blanks and a tab",
         [](auto& t, auto& p) {
             t.flipSwitch(p);
             t.typeOwnName(p, QStringLiteral("  亲友\t"));
         },
         QStringLiteral("亲友")},
        {"full-width spaces",
         [](auto& t, auto& p) {
             t.flipSwitch(p);
             // U+3000 is the full-width space. The trimmed result must lose it just as it loses
             // ASCII blanks and tabs.
             t.typeOwnName(p, QStringLiteral("\u3000知己\u3000"));
         },
         QStringLiteral("知己")},
        {"blanks only",
         [](auto& t, auto& p) {
             t.flipSwitch(p);
             t.typeOwnName(p, QStringLiteral("   "));
         },
         QStringLiteral("")},
        {"ticked, switched on and off",
         [](auto& t, auto& p) {
             // The tick from before the switch was turned on does not come back when it is turned
             // off, so nothing is chosen.
             t.tickRelation(p, 0);
             t.flipSwitch(p);
             t.flipSwitch(p);
         },
         QString()},
        {"typed, switched off, ticked",
         [](auto& t, auto& p) {
             // Ticking a row after switching off replaces the typed name. Row 1's padded text
             // comes back trimmed.
             t.flipSwitch(p);
             t.typeOwnName(p, QStringLiteral("挚友"));
             t.flipSwitch(p);
             t.tickRelation(p, 1);
         },
         QStringLiteral("基友")},
        {"a long name",
         [forty](auto& t, auto& p) {
             t.flipSwitch(p);
             t.typeOwnName(p, forty);
         },
         forty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto popup = IntimacyRelationView::intimacyRelationView();
        auto alert = showInAlert(popup);
        QStringList got;
        bool nullGot = false;
        // Every call is recorded so a double call would show up. nullGot is kept separately
        // because a null QString compares equal to an empty one, so got alone cannot tell those
        // cases apart.
        popup->setConfirmHandler([&](const QString& relation) {
            got << relation;
            nullGot = relation.isNull();
        });
        c.steps(*this, *popup);
        // A tap on the card lowers the keyboard, which covers the buttons.
        driver.tapView(*popup->titleTopLabel());
        driver.advance(0.5);
        driver.tapView(*popup->confirmButton());
        // Exactly one confirm call per case, whatever the steps did.
        ASSERT_EQ(got.size(), 1);
        EXPECT_EQ(nullGot, c.expected.isNull());
        EXPECT_EQ(got[0], c.expected);
        alert->hide();
        driver.advance(0.5);
    }
}

// Checks single selection in the list, the ticked row's colours and background, the cancel button,
// and how the own-name field swaps with the list and handles the keyboard.
TEST_F(IntimacyPopupsTest, RelationTicksOneRowAndTheFieldKeepsItsKeyboard) {
    auto popup = IntimacyRelationView::intimacyRelationView();
    EXPECT_DOUBLE_EQ(popup->layer()->cornerRadius(), 10);
    popup->setRoleIconUrl(QString());
    auto alert = showInAlert(popup);
    // The relation texts carry three leading spaces. selectedRelation returns them padded; only
    // the string confirm hands on is trimmed.
    EXPECT_EQ(popup->relations(), (QStringList{"   闺蜜", "   基友", "   床友"}));
    // Each row is 0.333 of the container's height, so the three rows nearly fill it.
    EXPECT_DOUBLE_EQ(relationRow(*popup, 0)->frame().height(),
                     popup->containerView()->bounds().height() * 0.333);
    // The tick is the selected state of the row's accessory button. The cast assumes that
    // accessory is a UIButton.
    auto marked = [&](int row) {
        auto cell = relationRow(*popup, row);
        return std::dynamic_pointer_cast<UIButton>(cell->accessoryView())->isSelected();
    };
    // Row 1 is tapped twice to check that a second tap keeps the tick instead of clearing it.
    for (int row : {0, 1, 1}) {
        SCOPED_TRACE(row);
        tickRelation(*popup, row);
        for (int other = 0; other < 3; ++other) {
            EXPECT_EQ(marked(other), other == row) << other;
            EXPECT_EQ(relationRow(*popup, other)->textLabel()->textColor(),
                      other == row ? palette::accent() : palette::mutedText())
                << other;
        }
        EXPECT_EQ(popup->selectedRelation(), popup->relations()[row]);
    }
    ASSERT_TRUE(driver.saveScreenshot(testOutputPath("intimacy_relation_ticked.png")));
    {
        const QImage shot = driver.screenshot();
        auto cell = relationRow(*popup, 1);
        const CGRect r = cell->convertRectToView(cell->bounds(), nullptr);
        // The pixel 4 screenshot pixels in from the row's left edge, at mid-height, lies on the
        // row's background rather than its text.
        const QColor behind = shot.pixelColor(int(r.minX() * 2 + 4), int(r.midY() * 2));
        EXPECT_GT(behind.red(), behind.green() + 15) << "the pink of the ticked row";
        // That very pink, not the accent thinned over white (a few levels off).
        EXPECT_LE(
            std::abs(behind.red() - 246) + std::abs(behind.green() - 223) + std::abs(behind.blue() - 221), 1)
            << behind.name().toStdString();
    }

    // "取消" runs only its handler.
    QStringList ran;
    popup->setCancelHandler([&] { ran << "cancel"; });
    popup->setConfirmHandler([&](const QString&) { ran << "confirm"; });
    driver.tapView(*popup->cancelButton());
    // The cancel tap must not run the confirm handler that was also set.
    EXPECT_EQ(ran, QStringList{"cancel"});

    // Own name: the field in the list's place; a tap on it keeps editing, elsewhere ends it.
    flipSwitch(*popup);
    // With the switch on, the list is hidden, the field is shown, and the list selection is
    // dropped to null.
    EXPECT_TRUE(popup->containerView()->isHidden());
    EXPECT_FALSE(popup->textFiled()->isHidden());
    EXPECT_TRUE(popup->selectedRelation().isNull());
    typeOwnName(*popup, QStringLiteral("知己"));
    // A second tap on the field while editing must not end editing.
    driver.tapView(*popup->textFiled());
    EXPECT_TRUE(popup->textFiled()->isFirstResponder());
    // Half a second lets the keyboard finish rising before the screenshot and the visibility
    // check.
    driver.advance(0.5);
    ASSERT_TRUE(driver.saveScreenshot(testOutputPath("intimacy_relation_own_name.png")));
    EXPECT_TRUE(UIKeyboard::isVisible());
    driver.tapView(*popup->titleTopLabel());
    EXPECT_FALSE(popup->textFiled()->isFirstResponder());
    // Switched off the list comes back unticked; the typed name stays.
    flipSwitch(*popup);
    // After switching off, the list is visible again, the field is hidden, and the typed text is
    // kept even though it is no longer used.
    EXPECT_FALSE(popup->containerView()->isHidden());
    EXPECT_TRUE(popup->textFiled()->isHidden());
    EXPECT_EQ(popup->textFiled()->text(), QStringLiteral("知己"));
    for (int row = 0; row < 3; ++row) EXPECT_FALSE(marked(row)) << row;
    alert->hide();
}
