// Signed out and not anonymous, a custom role confirmed in the composer does
// not open the keyboard: the composer says why and offers the login, once;
// its anonymous choice brings the keyboard, and the answer sent then is kept
// among the device's anonymous work for the merge into a later account.
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "question/AnwserViewController.h"
#include "question/views/MessageToolView.h"
#include "roles/CustomRoleViewController.h"
#include "sample/server/SampleServer.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/SampleAppTest.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "widgets/CustomTextView.h"
#include "widgets/TipLabel.h"

#include <gtest/gtest.h>

#include <set>

namespace {

const QString kGateSavePath = QStringLiteral("v163/answer/saveAnswer.htm");

class ComposerWriteGateTest : public SampleAppTest {
protected:
    // What the user met while the app ran for `seconds`, a frame at a time.
    struct Seen {
        int toasts = 0;        // distinct toasts saying the login tip
        int logins = 0;        // distinct login screens shown
        bool writing = false;  // the field took the keyboard at some point
    };
    Seen watch(const AnwserViewController& composer, double seconds) {
        Seen seen;
        std::set<const void*> toasts;
        std::set<const void*> logins;
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            for (const auto& toast : view_tree::findAll<TipLabel>(*app.window()))
                if (toast->text() == QStringLiteral("登录后可直接回复") && driver.isVisible(*toast))
                    toasts.insert(toast.get());
            for (auto shown = app.window()->rootViewController()->presentedViewController(); shown;
                 shown = shown->presentedViewController())
                if (std::dynamic_pointer_cast<ThreerdLoginViewController>(shown)) logins.insert(shown.get());
            seen.writing = seen.writing || composer.messageView()->textView()->isFirstResponder();
            driver.advance(1.0 / 60);
        }
        seen.toasts = int(toasts.size());
        seen.logins = int(logins.size());
        return seen;
    }
};

}  // namespace

TEST_F(ComposerWriteGateTest, ACustomRoleSignedOutOffersTheLoginThenAnswersAnonymously) {
    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
    auto composer = sample_question_road::openComposer(app, driver);
    ASSERT_TRUE(composer);
    ASSERT_FALSE(composer->anonymity());

    ASSERT_TRUE(driver.tap(QStringLiteral("自定义")));
    settleAWhile();
    auto picker = std::dynamic_pointer_cast<CustomRoleViewController>(visible());
    ASSERT_TRUE(picker);
    ASSERT_TRUE(driver.typeText(QStringLiteral("路飞")));
    driver.tapView(*picker->confirmButton());

    // The role is taken, but writing waits for a login or the anonymous choice.
    const Seen seen = watch(*composer, 3);
    EXPECT_EQ(composer->messageView()->headerLabel()->text(), QStringLiteral("路飞"));
    EXPECT_FALSE(seen.writing) << "no keyboard for a user neither signed in nor anonymous";
    EXPECT_EQ(seen.toasts, 1) << "登录后可直接回复, once";
    EXPECT_EQ(seen.logins, 1) << "one login offer";
    auto login = std::dynamic_pointer_cast<ThreerdLoginViewController>(visible());
    ASSERT_TRUE(login);
    EXPECT_EQ(login->tipsText(), QStringLiteral("登录后可直接回复"));
    EXPECT_TRUE(login->showAnonymous());
    saveTestImage(driver.screenshot(), QStringLiteral("composer-write-gate/1-login-offer.png"));

    // The anonymous choice: back on the composer with the keyboard up.
    ASSERT_TRUE(driver.tap(QStringLiteral("匿名回复")));
    settleAWhile();
    ASSERT_EQ(visible(), composer);
    EXPECT_TRUE(composer->anonymity());
    EXPECT_EQ(composer->messageView()->state(), quint64(MessageToolView::systemKeyboard));
    ASSERT_TRUE(composer->messageView()->textView()->isFirstResponder());
    saveTestImage(driver.screenshot(), QStringLiteral("composer-write-gate/2-anonymous-keyboard.png"));

    ASSERT_TRUE(driver.typeText(QStringLiteral("我是路飞,要成为海贼王的男人")));
    ASSERT_TRUE(driver.pressReturn());
    settleAWhile();
    settleAWhile();
    const auto saves = app.server().loopback().requests(kGateSavePath);
    ASSERT_EQ(saves.size(), 1);
    const auto form = saves.first().form();
    EXPECT_TRUE(form.value(QStringLiteral("userid")).isEmpty());
    EXPECT_EQ(form.value(QStringLiteral("userName")), QStringLiteral("路飞"));
    // Kept for the merge into the account at a later login.
    EXPECT_EQ(HomeCacheTool::questionIdsForAnonymity(), QStringList{QStringLiteral("3102")});
    EXPECT_EQ(HomeCacheTool::answerIds().size(), 1);
}
