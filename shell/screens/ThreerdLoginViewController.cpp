/*
 * Third-party login screen: a blurred still behind everything, the current avatar and tip, an
 * optional anonymous-reply link, and one button per available platform. Tapping a platform asks
 * ShareKit to authorise, then sends the account to the third-party login API. On success it saves
 * the user, offers to merge anonymously cached questions, answers and role names when there are
 * any, reports the outcome through the login-success block and posts a login-state change.
 * Callbacks that touch the screen go through weakGuard, while the merge replies touch only the
 * stores.
 */
#include "shell/screens/ThreerdLoginViewController.h"

#include "api/client/APITools.h"
#include "api/records/UserModel.h"
#include "api/replies/MessageResult.h"
#include "api/replies/ThirdPartyLoginResult.h"
#include "api/requests/MergerParam.h"
#include "api/requests/ThirdPartyLoginParam.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/kits/ShareKit.h"
#include "platform/kits/SocialApps.h"
#include "platform/ui/ImageEffects.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "shell/AppDelegate.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/LoginState.h"
#include "shell/stores/UserAccountTool.h"
#include "widgets/HeaderButton.h"
#include "widgets/HyperlinksButton.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"
#include "widgets/helpers/AttributedStringExtension.h"
#include "widgets/helpers/StringExtension.h"

namespace {

const QString kLoginQQTitle = QStringLiteral("QQ");
const QString kLoginWeiboTitle = QStringLiteral("微博");
constexpr CGFloat kLoginPlatformButtonWidth = 55;
// Platform buttons are tagged 2000, 2001 in the order they appear.
constexpr int kLoginPlatformButtonTagBase = 2000;

// The toasts of this screen, all in the middle of the screen.
void showLoginToast(const QString& message, float seconds) {
    TipLabel::showToastWithMessage(message, seconds, TipLabel::locationMiddle);
}

}  // namespace

std::shared_ptr<ThreerdLoginViewController> ThreerdLoginViewController::create() {
    return std::shared_ptr<ThreerdLoginViewController>(new ThreerdLoginViewController());
}

ThreerdLoginViewController::ThreerdLoginViewController() = default;
ThreerdLoginViewController::~ThreerdLoginViewController() = default;

void ThreerdLoginViewController::setTipsText(const QString& text) {
    tipsText_ = text;
    // Before the view loads only the text is stored; layoutUI applies it when it creates the
    // label.
    if (tipsLabel_) tipsLabel_->setText(text);
}

void ThreerdLoginViewController::setShowAnonymous(bool show) {
    showAnonymous_ = show;
    // The button is held weakly; before layoutUI, or after the view has dropped it, only the flag
    // changes.
    if (auto button = anonymousButton_.lock()) button->setHidden(!show);
}

void ThreerdLoginViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    layoutUI();
}

void ThreerdLoginViewController::layoutUI() {
    const CGRect screen = UIScreen::mainScreen().bounds();
    const CGFloat W = screen.width();
    const CGFloat H = screen.height();
    auto root = view();
    // The buttons and the hint are spaced across the root view's width, while the backdrop and the
    // top panel span the screen's width.
    const CGFloat V = root->frame().width();
    auto me = self();

    root->setBackgroundColor(palette::background());
    backImageView_ = UIImageView::create(CGRect(0, 0, W, H));
    // A presenter that took no still leaves the white backdrop.
    backgroundImage_ = ImageEffects::blurRegion(backgroundImage_, CGRect(0, 0, W, H));
    backImageView_->setImage(backgroundImage_);
    root->addSubview(backImageView_);

    // The top panel covers 2.7/5, that is 54%, of the screen height; the avatar is centred in it
    // and the platform buttons start 10 pt below it.
    auto topPanel = UIView::create(CGRect(0, 0, W, H * 2.7 / 5));
    root->addSubview(topPanel);

    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, false);

    auto back = UIButton::create(CGRect(20.0 / 7, 20, 45, 45));
    back->setImage(UIImageExtension::scaleWithImageName("top_back_login_default", 0.3f),
                   UIControlState::normal);
    back->setImage(UIImageExtension::scaleWithImageName("top_back_login_selected", 0.3f),
                   UIControlState::highlighted);
    back->setTintColor(palette::accent());
    back->addTarget(me, &ThreerdLoginViewController::backAction, UIControlEvent::touchUpInside);
    topPanel->addSubview(back);

    headIconImageView_ = UIImageView::create(CGRect(0, 0, W / 4, W / 4));
    headIconImageView_->setImage(UIImage::imageNamed("PlaceHolderImage"));
    headIconImageView_->setCenter(CGPoint(topPanel->frame().width() / 2, topPanel->frame().height() / 2));
    // A radius of W/8 on a W/4 square makes the avatar a circle.
    headIconImageView_->layer()->setCornerRadius(W / 8);
    headIconImageView_->setClipsToBounds(true);
    topPanel->addSubview(headIconImageView_);

    tipsLabel_ = UILabel::create(CGRect(0, headIconImageView_->frame().maxY() + 5, W, 20));
    textstyle::softBody().apply(*tipsLabel_);
    tipsLabel_->setTextAlignment(NSTextAlignment::center);
    tipsLabel_->setText(tipsText_);
    topPanel->addSubview(tipsLabel_);

    auto anonymous = HyperlinksButton::create(CGRect(100, tipsLabel_->frame().maxY(), W - 200, 20));
    anonymous->setHidden(!showAnonymous_);
    anonymous->setBackgroundColor(palette::clear());
    anonymous->setAdjustsImageWhenHighlighted(false);
    anonymous->setLineColor(palette::accent());
    const QString anonymousText = QStringLiteral("匿名回复");
    const qsizetype n = anonymousText.size();
    NSMutableAttributedString title = AttributedStringExtension::AttStringTransform(
        anonymousText, {NSRange{0, 1}, NSRange{0, n}}, {palette::text(), palette::accent()},
        {textfont::title()}, {NSRange{0, n}});
    // The underline spans every character but the last (n - 1).
    title.addUnderline(NSUnderlineStyle::single, NSRange{0, n - 1});
    anonymous->setAttributedTitle(title, UIControlState::normal);
    anonymous->addTarget(me, &ThreerdLoginViewController::anonymousLoginButtonClicK,
                         UIControlEvent::touchUpInside);
    root->addSubview(anonymous);
    anonymousButton_ = anonymous;

    QStringList platforms;
    // Weibo is always offered; QQ is offered only when its app is installed, and then it comes
    // first.
    if (SocialApps::isQQInstalled()) platforms << kLoginQQTitle;
    platforms << kLoginWeiboTitle;
    const int columns = int(platforms.size());
    // The leftover width is shared equally by the gaps around the buttons: with V = 320 and two
    // buttons, (320 - 110) / 3 = 70, so the buttons sit at x = 70 and x = 195.
    const CGFloat gap = (V - kLoginPlatformButtonWidth * columns) / (columns + 1);
    for (int i = 0; i < platforms.size(); ++i) {
        // Since columns equals the button count, row is always 0 and every button sits on one
        // line.
        const int row = i / columns;
        const int column = i % columns;
        auto button = HeaderButton::create(CGRect(gap + (gap + kLoginPlatformButtonWidth) * column,
                                                  topPanel->frame().maxY() + 10 + 100 * row,
                                                  kLoginPlatformButtonWidth, 90));
        button->setImageViewCornerRadius(0);
        button->setTag(kLoginPlatformButtonTagBase + i);
        button->setAdjustsImageWhenHighlighted(false);
        // Image names match the titles, and shareButtonClick later picks the platform by that same
        // title.
        button->setImage(UIImage::imageNamed(platforms[i]), UIControlState::normal);
        textstyle::blackBody().applyTitle(*button);
        button->setTitle(platforms[i], UIControlState::normal);
        button->addTarget(me, &ThreerdLoginViewController::shareButtonClick, UIControlEvent::touchUpInside);
        root->addSubview(button);
    }

    auto hint = UILabel::create(CGRect(V - 210, root->frame().height() - 30, 200, 30));
    textstyle::softBody().apply(*hint);
    hint->setTextAlignment(NSTextAlignment::right);
    hint->setText(QStringLiteral("不登陆也可以正常使用哦"));
    root->addSubview(hint);
    hint->setHidden(HomeCacheTool::isOpenAuthentic());

    if (AppDelegate::isLogin()) {
        // No placeholder: an account without a picture shows none.
        ImageLoader::shared()->load(headIconImageView_, AppDelegate::user()->icon_url);
    }
}

void ThreerdLoginViewController::backAction() {
    // keep holds the controller alive through the dismiss and the pop, so backBlock_ is still
    // reachable after them.
    auto keep = self();
    dismiss(true);
    // Both the dismiss and the pop are asked for, so the screen closes whether it was presented or
    // pushed.
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    if (backBlock_) backBlock_();
}

void ThreerdLoginViewController::shareButtonClick(UIButton& button) {
    const QString title = button.titleForState(UIControlState::normal);
    // A title other than the two constants does nothing.
    if (title == kLoginQQTitle) {
        loginWithPlatformType(share_platform::qq);
    } else if (title == kLoginWeiboTitle) {
        loginWithPlatformType(share_platform::sina);
    }
}

void ThreerdLoginViewController::loginWithPlatformType(const QString& platform) {
    auto kit = ShareKit::shared();
    if (!kit) return;
    kit->login(platform, self(), weakGuard(self(), [this, platform](const ShareResponse& response) {
                   // Anything but success, or no stored account for the chosen platform
                   // afterwards, ends the attempt without a message.
                   if (response.responseCode != share_code::success) return;
                   auto kit = ShareKit::shared();
                   if (!kit) return;
                   const auto accounts = kit->accounts();
                   const auto found = accounts.constFind(platform);
                   if (found == accounts.constEnd()) return;
                   logginWithSNSAccount(found.value());
               }));
}

void ThreerdLoginViewController::logginWithSNSAccount(const SnsAccount& account) {
    // The source sent to the server is 1 for Weibo, 2 for QQ and 3 for WeChat; the key is the user
    // id, the open id or the union id respectively.
    quint64 source = 0;
    QString key;
    auto user = std::make_shared<UserModel>();
    if (account.platformName == share_platform::sina) {
        key = account.userId;
        user->sina_key = key;
        user->platformType = QString::fromUtf16(UserModel::kPlatformSina);
        source = 1;
    } else if (account.platformName == share_platform::qq) {
        key = account.openId;
        user->qq_key = key;
        user->platformType = QString::fromUtf16(UserModel::kPlatformQQ);
        source = 2;
    } else if (account.platformName == share_platform::wechatSession) {
        key = account.unionId;
        user->qq_key = key;
        user->platformType = QString::fromUtf16(UserModel::kPlatformWeChat);
        source = 3;
    } else {
        // No button leads here with another platform; nothing to map it to.
        return;
    }

    // The toast shows before the request goes out and does not wait for the reply.
    showLoginToast(QStringLiteral("数据同步中，请稍后..."), 2.0f);

    auto param = ThirdPartyLoginParam::paramWithSource(source, key, account.userName, account.iconURL);
    APITools::ThirdPartyLoginWithParam(
        param,
        weakGuard(self(),
                  [this, user](const std::shared_ptr<ThirdPartyLoginResult>& result) {
                      // A null or unsuccessful result ends with nothing saved and no message.
                      if (!result || !result->success()) return;
                      // An account without a user id would count as logged out at the
                      // next gate: no success to report.
                      if (result->userid.isEmpty()) return;
                      user->userid = result->userid;
                      user->user_name = result->user_name;
                      user->icon_url = result->icon_url;
                      // Saved before the merge choice; answerDataMerger and questionDataMerger
                      // take the id from AppDelegate::user(), not from this model.
                      saveUserInfo(user);
                      // Any cached question id, answer id or shared role name counts as anonymous
                      // work to merge.
                      const bool anonymousWork = !HomeCacheTool::questionIds().isEmpty() ||
                                                 !HomeCacheTool::answerIds().isEmpty() ||
                                                 !HomeCacheTool::shareRoleNames().isEmpty();
                      if (anonymousWork) {
                          alertMergerDataInfo();
                      } else {
                          callLoginSuccess(LoginOutcome::platform);
                      }
                      // This is posted in both branches right away, so with cached data the
                      // logged-in change goes out before the user has answered the merge alert.
                      login_state::post(login_state::Change::LoggedIn);
                  }),
        APITools::ignoreFailure());
}

void ThreerdLoginViewController::saveUserInfo(const std::shared_ptr<UserModel>& user) {
    UserAccountTool::saveUserAccount(user);
}

void ThreerdLoginViewController::alertMergerDataInfo() {
    auto alert = UIAlertView::create(QString(), QStringLiteral("是否把缓存数据合并到该用户"), {},
                                     QStringLiteral("取消"), {QStringLiteral("确定")});
    alert->onClick =
        weakGuard(self(), [this](UIAlertView&, int index) { alertViewClickedButtonAtIndex(index); });
    alert->show();
}

void ThreerdLoginViewController::alertViewClickedButtonAtIndex(int buttonIndex) {
    auto keep = self();
    // Either answer completes the login; only the confirm button merges first.
    if (buttonIndex == 1) mergerData();
    callLoginSuccess(LoginOutcome::platform);
}

void ThreerdLoginViewController::mergerData() {
    answerDataMerger();
    // The two requests run independently: one can succeed while the other fails, and each clears
    // only the caches its own reply covers.
    questionDataMerger();
}

// The merge replies touch only the stores, so they apply even when the
// screen has gone in the meantime.
void ThreerdLoginViewController::answerDataMerger() {
    auto user = AppDelegate::user();
    auto param = std::make_shared<MergerParam>();
    // Unlike the question merge, this request also sends the user key and the shared role names.
    param->userid = user->userid;
    param->user_key = user->userKey();
    param->ids = StringExtension::AppendString(HomeCacheTool::answerIds(), QStringLiteral(","));
    param->name = StringExtension::AppendString(HomeCacheTool::shareRoleNames(), QStringLiteral(","));
    APITools::AnswerMergerWithParam(
        param,
        [](const std::shared_ptr<MessageResult>& result) {
            if (result && result->success()) {
                HomeCacheTool::clearAnswerIds();
                // A successful answer merge also clears the anonymity question ids and the shared
                // role names, not just the answer ids.
                HomeCacheTool::clearQuestionIdsForAnonymity();
                HomeCacheTool::clearShareRoleNames();
            } else {
                showLoginToast(QStringLiteral("合并回复数据失败"), 0.3f);
            }
        },
        APITools::ignoreFailure());
}

namespace {
// The question merge and the share merge send the same request.
std::shared_ptr<MergerParam> questionMergeParam() {
    auto param = std::make_shared<MergerParam>();
    param->userid = AppDelegate::user()->userid;
    // The cached ids travel as one comma-joined string.
    param->ids = StringExtension::AppendString(HomeCacheTool::questionIds(), QStringLiteral(","));
    return param;
}
}  // namespace

void ThreerdLoginViewController::questionDataMerger() {
    auto param = questionMergeParam();
    APITools::QuestionMergerWithParam(
        param,
        [](const std::shared_ptr<MessageResult>& result) {
            if (result && result->success()) {
                HomeCacheTool::clearQuestionIds();
            } else {
                showLoginToast(QStringLiteral("合并提问数据失败"), 0.3f);
            }
        },
        APITools::ignoreFailure());
}

// Kept beside the other two merges; nothing calls it.
void ThreerdLoginViewController::shareDataMerger() {
    auto param = questionMergeParam();
    APITools::QuestionMergerWithParam(
        param,
        [](const std::shared_ptr<MessageResult>& result) {
            // Unlike the question merge, a success here clears no cache.
            if (!result || !result->success()) showLoginToast(QStringLiteral("合并分享数据失败"), 0.3f);
        },
        APITools::ignoreFailure());
}

void ThreerdLoginViewController::anonymousLoginButtonClicK(UIButton&) {
    auto keep = self();
    // The anonymous path sends no request, and it posts the anonymous change instead of the
    // logged-in one.
    callLoginSuccess(LoginOutcome::anonymous);
    login_state::post(login_state::Change::Anonymous);
}

void ThreerdLoginViewController::callLoginSuccess(LoginOutcome type) {
    // With no block set, no outcome is reported.
    if (!loginSuccessBlock_) return;
    // Copied: the presenter may drop this screen (and the block) inside it.
    auto block = loginSuccessBlock_;
    block(self(), type);
}
