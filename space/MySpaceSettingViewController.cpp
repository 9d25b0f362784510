/*
 * Builds the settings screen that decides whether the user's recent answers and questions are
 * shown to others, one switch row each inside a single common group, with a header button that
 * either opens the user's own space as others see it or asks for a login. Switch values start from
 * device copies, are replaced by the server's values once the user-info request answers, and each
 * flip is sent as the full answer/question pair. The device copy changes only when the server
 * accepts. A shared login step runs first whenever a change or the header button is used while
 * signed out.
 */
#include "space/MySpaceSettingViewController.h"

#include "api/client/APITools.h"
#include "api/records/UserInfoModel.h"
#include "api/records/UserModel.h"
#include "api/replies/GetOtherUserInfoResult.h"
#include "api/replies/MessageResult.h"
#include "api/requests/GetOtherUserInfoParam.h"
#include "api/requests/SettingMySpaceParam.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/persistence/UserDefaults.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "shell/AppDelegate.h"
#include "shell/contracts/NamedScreen.h"
#include "shell/contracts/OtherUserInfoScreen.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "widgets/HCCommonGroup.h"
#include "widgets/HCCommonItem.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"

// Built through plain new because the constructor is protected.
std::shared_ptr<MySpaceSettingViewController> MySpaceSettingViewController::create() {
    return std::shared_ptr<MySpaceSettingViewController>(new MySpaceSettingViewController());
}

MySpaceSettingViewController::MySpaceSettingViewController() = default;
MySpaceSettingViewController::~MySpaceSettingViewController() = default;

QString MySpaceSettingViewController::answerRowTitle() {
    return QStringLiteral("最近回复对外展示");
}
QString MySpaceSettingViewController::questionRowTitle() {
    return QStringLiteral("最近提问对外展示");
}
QString MySpaceSettingViewController::previewText() {
    return QStringLiteral("效果预览");
}
QString MySpaceSettingViewController::signInText() {
    return QStringLiteral("登陆后设置");
}
QString MySpaceSettingViewController::failedText() {
    return QStringLiteral("设置失败");
}
QString MySpaceSettingViewController::showAnswerKey() {
    return QStringLiteral("ShowAnswer");
}
QString MySpaceSettingViewController::showQuestionKey() {
    return QStringLiteral("ShowQuestion");
}

bool MySpaceSettingViewController::showAnser() {
    return UserDefaults::standard()->boolForKey(showAnswerKey());
}
void MySpaceSettingViewController::setShowAnser(bool show) {
    auto defaults = UserDefaults::standard();
    defaults->setBool(showAnswerKey(), show);
    defaults->synchronize();
}
bool MySpaceSettingViewController::showQuestion() {
    return UserDefaults::standard()->boolForKey(showQuestionKey());
}
void MySpaceSettingViewController::setShowQuestion(bool show) {
    auto defaults = UserDefaults::standard();
    defaults->setBool(showQuestionKey(), show);
    defaults->synchronize();
}

// The user-info request's callback writes into the two items that setupItems creates, and
// stateBtn_ only exists once layoutTableHeaderView has run.
void MySpaceSettingViewController::viewDidLoad() {
    HCBaseViewController::viewDidLoad();
    view()->setBackgroundColor(palette::background());
    tableView()->setContentInset(UIEdgeInsets());
    beginGetOtherUserInfo();
    setupItems();
    layoutTableHeaderView();
}

void MySpaceSettingViewController::setupItems() {
    setupGroup0();
}

// Each switch starts from its device copy; the weakGuard wrappers make a flip do nothing once this
// screen is gone.
void MySpaceSettingViewController::setupGroup0() {
    lastAnswerShow_ = HCCommonItem::itemWithTitle(answerRowTitle());
    lastAnswerShow_->showRightSwitch = true;
    lastAnswerShow_->rightSwitchOn = showAnser();
    lastAnswerShow_->controlOperation =
        weakGuard(self(), [this](UISwitch& sender) { switchChanged(true, sender); });
    lastQuestionShow_ = HCCommonItem::itemWithTitle(questionRowTitle());
    lastQuestionShow_->showRightSwitch = true;
    lastQuestionShow_->rightSwitchOn = showQuestion();
    lastQuestionShow_->controlOperation =
        weakGuard(self(), [this](UISwitch& sender) { switchChanged(false, sender); });
    auto group = commonGroup();
    group->items = {lastAnswerShow_, lastQuestionShow_};
}

// The item shows the new value at once. The other half of the pair comes from its device copy:
// flipping answers on while the stored question value is false sends question=false, answer=true.
void MySpaceSettingViewController::switchChanged(bool answerRow, UISwitch& sender) {
    const bool on = sender.isOn();
    auto item = answerRow ? lastAnswerShow_ : lastQuestionShow_;
    item->rightSwitchOn = on;  // waiting for the server
    const bool question = answerRow ? showQuestion() : on;
    const bool answer = answerRow ? on : showAnser();
    settingMySpaceWithshowQuestion(
        question, answer,
        [answerRow, on, ifAlive = weakGuard(self(), [this] { tableView()->reloadData(); })] {
            // Only the flipped value is stored; the other one was already the device copy.
            if (answerRow)
                setShowAnser(on);
            else
                setShowQuestion(on);
            ifAlive();
        },
        [item, on, ifAlive = weakGuard(self(), [this] { tableView()->reloadData(); })] {
            // The item is held strongly, so the row goes back to its old value and the toast still
            // shows even when the screen is gone; only the reload is skipped.
            item->rightSwitchOn = !on;
            ifAlive();
            TipLabel::showToastWithMessage(failedText(), 1.0, TipLabel::locationMiddle);
        });
}

// Signed in, the request runs directly: a refused result and a transport error both end in
// failure.
void MySpaceSettingViewController::settingMySpaceWithshowQuestion(bool showQuestion, bool showAnswer,
                                                                  Callback success, Callback failure) {
    if (AppDelegate::isLogin()) {
        auto user = AppDelegate::user();
        auto param =
            SettingMySpaceParam::paramWithUserId(user->userid, user->userKey(), showQuestion, showAnswer);
        APITools::SettingMySpaceWithParam(
            param,
            [success, failure](const std::shared_ptr<MessageResult>& result) {
                if (result->success()) {
                    if (success) success();
                } else if (failure) {
                    failure();
                }
            },
            [failure](const Error&) {
                if (failure) failure();
            });
        return;
    }
    // After a platform login this calls itself again, so the pair is sent through the signed-in
    // branch; the header button is retitled on the way.
    auto proceed = weakGuard(self(), [this, showQuestion, showAnswer, success, failure] {
        stateBtn_->setTitle(previewText(), UIControlState::normal);
        settingMySpaceWithshowQuestion(showQuestion, showAnswer, success, failure);
        return true;
    });
    // A screen gone by the time of the login counts as a failure.
    presentLogin(
        [proceed, failure] {
            if (!proceed() && failure) failure();
        },
        failure);
}

// If there is no root view controller nothing is presented and neither callback ever runs.
void MySpaceSettingViewController::presentLogin(Callback signedIn, Callback notSignedIn) {
    auto login = ThreerdLoginViewController::create();
    if (auto root = view(); root && root->window())
        login->setBackgroundImage(UIImageExtension::captureView(*root->window()));
    // The outcome runs once, whichever way the screen ends.
    auto settled = std::make_shared<bool>(false);
    // The success and failure blocks dismiss the screen before the settled check, so a late second
    // call still closes it.
    login->setLoginSuccessBlock(
        [signedIn, notSignedIn, settled](const std::shared_ptr<ThreerdLoginViewController>& screen,
                                         LoginOutcome type) {
            if (screen) screen->dismiss(true);
            if (*settled) return;
            *settled = true;
            // Going on anonymously sets nothing: only a platform login counts.
            if (type == LoginOutcome::platform) {
                if (signedIn) signedIn();
            } else if (notSignedIn) {
                notSignedIn();
            }
        });
    login->setLoginFailureBlock(
        [notSignedIn, settled](const std::shared_ptr<ThreerdLoginViewController>& screen, const Error&) {
            if (screen) screen->dismiss(true);
            if (*settled) return;
            *settled = true;
            if (notSignedIn) notSignedIn();
        });
    // Going back does not dismiss here; it only settles the outcome as not signed in.
    login->setBackBlock([notSignedIn, settled] {
        if (*settled) return;
        *settled = true;
        if (notSignedIn) notSignedIn();
    });
    if (auto root = rootViewController()) root->present(login, true);
}

// The 50-point header holds a 100×30 button with a 10-point right margin, centred vertically: on a
// 375-wide screen it sits at x 265 with its centre at y 25.
void MySpaceSettingViewController::layoutTableHeaderView() {
    const CGFloat width = UIScreen::mainScreen().bounds().width();
    auto header = UIView::create(CGRect(0, 0, width, 50));
    header->setBackgroundColor(palette::background());
    stateBtn_ = UIButton::create(CGRect(width - 110, 0, 100, 30));
    stateBtn_->setCenter(CGPoint(stateBtn_->center().x, header->bounds().height() / 2));
    stateBtn_->setBackgroundColor(palette::accent());
    stateBtn_->layer()->setCornerRadius(4);
    // The title tells a signed-out user that setting needs a login; it switches to the preview
    // title after a login done from this screen.
    stateBtn_->setTitle(AppDelegate::isLogin() ? previewText() : signInText(), UIControlState::normal);
    stateBtn_->addTarget(self(), &MySpaceSettingViewController::stateClick, UIControlEvent::touchUpInside);
    header->addSubview(stateBtn_);
    tableView()->setTableHeaderView(header);
}

// Signed in, this pushes the other-user screen for the user's own id, showing the space as others
// see it; without an opener or a navigation controller nothing happens.
void MySpaceSettingViewController::stateClick(UIButton&) {
    if (AppDelegate::isLogin()) {
        auto [space, opener] = NamedScreen<OtherUserInfoScreen>::make();
        UINavigationController* nav = navigationController();
        if (!opener || !nav) return;
        opener->setOtherUserId(AppDelegate::user()->userid);
        nav->pushViewController(space, true);
        return;
    }
    // The not-signed-in outcome is empty, so leaving the login changes nothing here.
    presentLogin(weakGuard(self(),
                           [this] {
                               stateBtn_->setTitle(previewText(), UIControlState::normal);
                               tableView()->reloadData();
                           }),
                 {});
}

// The user asks for their own info, passing their id as both ids.
void MySpaceSettingViewController::beginGetOtherUserInfo() {
    const QString me = AppDelegate::user()->userid;
    auto param = GetOtherUserInfoParam::paramWithUserId(me, me);
    APITools::GetOtherUserInfoWithParam(
        param,
        weakGuard(self(),
                  [this](const std::shared_ptr<GetOtherUserInfoResult>& result) {
                      // Server values overwrite both the rows and the device copies; a refused
                      // reply or a reply without user info leaves the device copies shown, and a
                      // transport failure is ignored with no reload.
                      if (result->success() && result->userInfo) {
                          lastAnswerShow_->rightSwitchOn = result->userInfo->isShowAnswer;
                          setShowAnser(result->userInfo->isShowAnswer);
                          lastQuestionShow_->rightSwitchOn = result->userInfo->isShowQuestion;
                          setShowQuestion(result->userInfo->isShowQuestion);
                      }
                      tableView()->reloadData();
                  }),
        APITools::ignoreFailure());
}
