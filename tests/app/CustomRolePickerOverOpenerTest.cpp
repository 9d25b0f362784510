// The custom role picker slides up over the screen that opened it, the answer
// composer's 自定义 (answering anonymously) or the question editor's role
// field, and that screen stays in sight behind the picker's translucent black
// backdrop: its red bar shows through darkened, never a flat grey page.
#include "ask/QuestionViewController.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "question/AnwserViewController.h"
#include "question/views/MessageToolView.h"
#include "roles/CustomRoleViewController.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/ImageRegions.h"
#include "tests/app/support/SampleAppTest.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>
#include <QtCore/QList>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <algorithm>
#include <functional>

namespace {

class CustomRolePickerOverOpenerTest : public SampleAppTest {};

// One frame of a 60 Hz screen.
constexpr double kFrame = 1.0 / 60;

// Pixels in `rect` whose red stands clear of their green and blue: the bar's
// red, darkened or not. A flat grey has none.
double redShare(const QImage& shot, const CGRect& rect) {
    int red = 0, all = 0;
    const double scale = image_regions::scaleOf(shot);
    for (int y = int(rect.minY() * scale); y < int(rect.maxY() * scale); ++y)
        for (int x = int(rect.minX() * scale); x < int(rect.maxX() * scale); ++x) {
            const QColor c = shot.pixelColor(x, y);
            ++all;
            if (c.red() - c.green() > 25 && c.red() - c.blue() > 25) ++red;
        }
    return all ? double(red) / all : 0;
}

}  // namespace

TEST_F(CustomRolePickerOverOpenerTest, TheOpenerStaysInSightBehindThePicker) {
    const struct {
        const char* what;
        // From the home screen to the opener, then the tap that opens the picker.
        std::function<std::shared_ptr<UIViewController>()> open;
        std::function<void(UIViewController&)> ask;
        // The role confirmed in the picker, as the opener shows it.
        std::function<QString(UIViewController&)> taken;
    } openers[] = {
        {"composer",
         [this]() -> std::shared_ptr<UIViewController> {
             auto composer = sample_question_road::openComposer(app, driver);
             if (!composer) return nullptr;
             // Signed out, a user writes only once they chose to answer
             // anonymously; that choice brings the keyboard, the plus button
             // the roles again.
             EXPECT_TRUE(sample_question_road::answerAnonymouslyFromComposer(app, driver, *composer));
             EXPECT_EQ(composer->messageView()->state(), quint64(MessageToolView::systemKeyboard));
             driver.tapView(*composer->messageView()->plusButton());
             settleAWhile();
             EXPECT_EQ(composer->messageView()->state(), quint64(MessageToolView::roleKeyboard));
             return composer;
         },
         [this](UIViewController&) { EXPECT_TRUE(driver.tap(QStringLiteral("自定义"))); },
         [](UIViewController& opener) {
             auto& composer = static_cast<AnwserViewController&>(opener);
             // Answering as the role, the system keyboard up for the text.
             EXPECT_EQ(composer.messageView()->state(), quint64(MessageToolView::systemKeyboard));
             return composer.messageView()->headerLabel()->text();
         }},
        {"question-editor",
         [this]() -> std::shared_ptr<UIViewController> {
             return sample_question_road::openAsking(app, driver);
         },
         [this](UIViewController& opener) {
             driver.tapView(*static_cast<QuestionViewController&>(opener).titleTextFiled());
         },
         [](UIViewController& opener) {
             return static_cast<QuestionViewController&>(opener).titleTextFiled()->text();
         }},
    };
    // The middle of the bar, clear of the picker's back and confirm buttons.
    const CGRect barMiddle(120, 4, 135, 12);
    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
    for (const auto& each : openers) {
        SCOPED_TRACE(each.what);
        auto opener = each.open();
        ASSERT_TRUE(opener);
        driver.finishAnimations();
        const QImage before = driver.screenshot();
        ASSERT_GT(redShare(before, barMiddle), 0.9) << "the opener's red bar";

        each.ask(*opener);
        // Looked at while it comes, a frame at a time: the picker slides up
        // from below the screen over the opener, not there all at once.
        std::shared_ptr<CustomRoleViewController> picker;
        for (int frames = 0; frames < 60 && !picker; ++frames) {
            picker = std::dynamic_pointer_cast<CustomRoleViewController>(
                app.window()->rootViewController()->presentedViewController());
            if (!picker) driver.advance(kFrame);
        }
        ASSERT_TRUE(picker);
        const CGFloat height = app.window()->bounds().size.height;
        QList<CGFloat> tops;
        bool midway = false;
        for (int frames = 0; frames < 60; ++frames) {
            const CGRect shown = picker->view()->layer()->presentation().frame();
            tops << shown.minY();
            if (!midway && shown.minY() < height * 0.6) {
                midway = true;
                saveTestImage(driver.screenshot(),
                              QStringLiteral("custom-role-picker/sliding-over-%1.png").arg(each.what));
            }
            if (shown.minY() <= 0 && !picker->view()->layer()->isAnimating()) break;
            driver.advance(kFrame);
        }
        EXPECT_GE(tops.size(), 2) << "more than one frame of it";
        EXPECT_GT(tops.first(), height / 2) << "it starts low, mostly below the screen";
        const auto partly = std::count_if(tops.begin(), tops.end(),
                                          [height](CGFloat top) { return top > 1 && top < height - 1; });
        EXPECT_GE(partly, 3) << "seen part way up, partly off the screen";
        EXPECT_TRUE(std::is_sorted(tops.rbegin(), tops.rend())) << "only ever rising";
        EXPECT_DOUBLE_EQ(tops.last(), 0) << "it ends over the whole screen";
        settleAWhile();
        driver.finishAnimations();
        EXPECT_EQ(picker->modalPresentationStyle(), UIModalPresentationStyle::overCurrentContext);
        EXPECT_TRUE(opener->isVisible()) << "the opener does not leave";
        ASSERT_TRUE(opener->viewIfLoaded() && opener->viewIfLoaded()->window());
        const QImage shot = driver.screenshot();
        saveTestImage(shot, QStringLiteral("custom-role-picker/over-%1.png").arg(each.what));
        EXPECT_GT(redShare(shot, barMiddle), 0.9) << "the bar shows through the backdrop";
        const QColor through = image_regions::pixelAt(shot, barMiddle.midX(), barMiddle.midY());
        EXPECT_LT(through.red(), image_regions::pixelAt(before, barMiddle.midX(), barMiddle.midY()).red())
            << "darkened by the backdrop";

        // A role typed and confirmed: the opener takes it; then home for the next one.
        ASSERT_TRUE(driver.typeText(QStringLiteral("路飞")));
        driver.tapView(*picker->confirmButton());
        settleAWhile();
        EXPECT_FALSE(app.window()->rootViewController()->presentedViewController());
        EXPECT_TRUE(opener->isVisible());
        EXPECT_EQ(each.taken(*opener), QStringLiteral("路飞"));
        opener->view()->endEditing(true);
        opener->navigationController()->popToRootViewControllerAnimated(false);
        settleAWhile();
    }
}
