// Signed in, a role without plays left tapped in the composer is taken all
// the same: its name in the bar, the role stored for the send and the one in
// use; the toast says why the keys do not come, and the field stays shut
// until a role with plays is tapped, under which the answer then goes out.
// The sample server leaves every seventh role without plays (ids that leave
// 3 divided by 7); question 3001 recommends one of them, 骑士长昊天 (1011).
#include "api/records/RoleModel.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "question/AnwserViewController.h"
#include "question/views/MessageToolView.h"
#include "question/views/RoleView.h"
#include "sample/server/SampleServer.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/SampleAppTest.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "widgets/CustomTextView.h"
#include "widgets/HeaderButton.h"

#include <gtest/gtest.h>

namespace {

const QString kSpentSavePath = QStringLiteral("v163/answer/saveAnswer.htm");
const QString kSpentNoPlays = QStringLiteral("赞数不足，不能扮演该角色");

class ComposerSpentRoleTest : public SampleAppTest {
protected:
    std::shared_ptr<HeaderButton> head(AnwserViewController& composer, const QString& name) {
        return sample_question_road::recommendedHead(composer, [&name](const HeaderButton& button) {
            return button.titleForState(UIControlState::normal) == name;
        });
    }
    bool toastSays(const QString& text) { return sample_question_road::toastSays(app, driver, text); }
    // A tap on the field is refused with the toast, the role panel left up.
    void expectFieldRefused(MessageToolView& bar) {
        driver.tapView(*bar.textView());
        app.settle(driver);
        driver.advance(0.3);
        EXPECT_TRUE(toastSays(kSpentNoPlays));
        settleAWhile();
        EXPECT_FALSE(bar.textView()->isFirstResponder());
        EXPECT_EQ(bar.state(), quint64(MessageToolView::roleKeyboard));
    }
};

}  // namespace

TEST_F(ComposerSpentRoleTest, ARoleWithoutPlaysIsChosenAndTheFieldStaysShutUntilOneWithPlays) {
    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
    auto composer = sample_question_road::openComposer(app, driver, QStringLiteral("3001"));
    ASSERT_TRUE(composer);
    ASSERT_TRUE(sample_question_road::signInFromComposer(app, driver, *composer));
    MessageToolView& bar = *composer->messageView();
    // Back from the login the bar lies closed: its button brings the roles.
    if (bar.state() != MessageToolView::roleKeyboard) {
        driver.tapView(*bar.plusButton());
        settleAWhile();
    }
    ASSERT_EQ(bar.state(), quint64(MessageToolView::roleKeyboard));
    ASSERT_TRUE(driver.isVisible(*composer->defaultRoleView()));

    // Under each head its plays left, as the sample server counts them.
    auto spent = head(*composer, QStringLiteral("骑士长昊天"));
    auto playable = head(*composer, QStringLiteral("星野小葵"));
    ASSERT_TRUE(spent && playable);
    ASSERT_EQ(spent->canUseCount(), 0);
    ASSERT_GT(playable->canUseCount(), 0);

    driver.tapView(*spent);
    app.settle(driver);
    driver.advance(0.3);
    EXPECT_TRUE(toastSays(kSpentNoPlays));
    saveTestImage(driver.screenshot(), QStringLiteral("composer-spent-role/1-spent-role-chosen.png"));
    EXPECT_EQ(bar.headerLabel()->text(), QStringLiteral("骑士长昊天"));
    EXPECT_TRUE(bar.headerButton()->imageForState(UIControlState::normal) ==
                spent->imageForState(UIControlState::normal));
    const auto stored = UserAccountTool::nearestCosPlayRole();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->id, QStringLiteral("1011"));
    ASSERT_TRUE(composer->currentRole());
    EXPECT_EQ(composer->currentRole()->id, QStringLiteral("1011"));
    EXPECT_EQ(bar.state(), quint64(MessageToolView::roleKeyboard));
    EXPECT_TRUE(bar.hiddenTextField()->isFirstResponder());
    settleAWhile();

    // The field refuses the keys with the same toast.
    expectFieldRefused(bar);
    EXPECT_EQ(bar.headerLabel()->text(), QStringLiteral("骑士长昊天"));

    // A role with plays: the keys come, and the answer goes out in it.
    driver.tapView(*playable);
    settleAWhile();
    EXPECT_EQ(bar.headerLabel()->text(), QStringLiteral("星野小葵"));
    EXPECT_EQ(bar.state(), quint64(MessageToolView::systemKeyboard));
    ASSERT_TRUE(bar.textView()->isFirstResponder());
    saveTestImage(driver.screenshot(), QStringLiteral("composer-spent-role/2-role-with-plays.png"));
    ASSERT_TRUE(driver.typeText(QStringLiteral("骑士不在,由我来回答")));
    ASSERT_TRUE(driver.pressReturn());
    settleAWhile();
    settleAWhile();
    const auto saves = app.server().loopback().requests(kSpentSavePath);
    ASSERT_EQ(saves.size(), 1);
    const auto form = saves.first().form();
    EXPECT_EQ(form.value(QStringLiteral("userName")), QStringLiteral("星野小葵"));
    EXPECT_EQ(form.value(QStringLiteral("userid")), QStringLiteral("2001"));
}

// Signed out, the role without plays is tapped first and the login taken
// from there: signed in, that role is still the one in use, and the record
// of the role the composer opened with, which may write, opens nothing.
TEST_F(ComposerSpentRoleTest, ARoleWithoutPlaysTakenBeforeTheLoginKeepsTheFieldShutAfterIt) {
    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
    auto composer = sample_question_road::openComposer(app, driver, QStringLiteral("3001"));
    ASSERT_TRUE(composer);
    MessageToolView& bar = *composer->messageView();
    auto spent = head(*composer, QStringLiteral("骑士长昊天"));
    ASSERT_TRUE(spent);
    driver.tapView(*spent);
    settleAWhile();
    ASSERT_TRUE(sample_question_road::signInOnLogin(app, driver, QStringLiteral("脑洞大王")));
    ASSERT_EQ(visible(), composer);
    EXPECT_EQ(bar.headerLabel()->text(), QStringLiteral("骑士长昊天"));
    ASSERT_TRUE(composer->currentRole());
    EXPECT_EQ(composer->currentRole()->id, QStringLiteral("1011"));
    EXPECT_EQ(composer->currentRole()->canusecount, 0);

    expectFieldRefused(bar);
    saveTestImage(driver.screenshot(), QStringLiteral("composer-spent-role/3-after-login.png"));
    driver.typeText(QStringLiteral("骑士的回答"));
    driver.pressReturn();
    settleAWhile();
    EXPECT_TRUE(app.server().loopback().requests(kSpentSavePath).isEmpty()) << "nothing sent as 骑士长昊天";
}
