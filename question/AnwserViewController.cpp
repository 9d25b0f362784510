/*
 * The composer for answering a question, or a single answer, under a chosen role; when a question
 * is set it decides every target value ahead of the answer. On load it builds the message bar, two
 * role rows and two keyboard containers, fills in the header and bubble, and starts lookups for
 * the role's plays, the answered user, and the recommended and common roles. A send first passes
 * the gate (login or anonymity, plus plays left), then fills the one shared `SaveAnswerParam`. It
 * next reads the question page to learn whether an earlier unconfirmed answer already landed, and
 * only then saves. `sending_` refuses further sends until a reply or a failure clears it.
 */
#include "question/AnwserViewController.h"
#include "shell/contracts/NotificationNames.h"

#include "api/client/APITools.h"
#include "api/records/AnswerModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/RoleModel.h"
#include "api/records/UserModel.h"
#include "api/replies/GetAttentionResult.h"
#include "api/replies/GetCosplayRoleInfoListResult.h"
#include "api/replies/GetRoleListByAnswerPageResult.h"
#include "api/replies/GetVirtualRoleIconAndBadgeResult.h"
#include "api/replies/QuestionDetailResult.h"
#include "api/replies/SaveAnswerResult.h"
#include "api/requests/GetAttentionParam.h"
#include "api/requests/GetCosplayRoleInfoListParam.h"
#include "api/requests/GetRoleListByAnswerPageParam.h"
#include "api/requests/GetVirtualRoleIconAndBadgeParam.h"
#include "api/requests/QuestionDetailParam.h"
#include "api/requests/SaveAnswerParam.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "question/ComposerBubble.h"
#include "question/ComposerRoleLists.h"
#include "question/views/LoginView.h"
#include "question/views/MessageToolView.h"
#include "question/views/RoleView.h"
#include "shell/AppDelegate.h"
#include "shell/UserCardFlow.h"
#include "shell/contracts/CustomRoleScreen.h"
#include "shell/contracts/NamedScreen.h"
#include "shell/contracts/SelectionRoleScreen.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/LoginState.h"
#include "shell/stores/UserAccountTool.h"
#include "widgets/CustomTextView.h"
#include "widgets/HeaderButton.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TipLabel.h"
#include "widgets/UIBarButtonItemExtension.h"

#include <algorithm>
#include <cmath>

namespace {

// The keyboard containers sit at y 100 and are 224 points tall; the role rows and keyboard pages
// are 200 points tall.
constexpr CGFloat kComposerKeyboardTop = 100;
constexpr CGFloat kComposerKeyboardHeight = 224;
constexpr CGFloat kComposerRoleRowHeight = 200;
constexpr double kComposerBackImageScale = 0.3;
constexpr CGFloat kComposerLoginViewHeight = 184;
// The starting width of the answered user's button; `fitMoreButton` never makes it narrower than
// this.
constexpr CGFloat kMoreButtonWidth = 80;
constexpr CGFloat kMoreButtonHeight = 40;

QString composerSendingText() {
    return QStringLiteral("正在发送中");
}
QString composerNoUsesText() {
    return QStringLiteral("赞数不足，不能扮演该角色");
}
QString composerLoginTipText() {
    return QStringLiteral("登录后可直接回复");
}

UIImage composerAvatarPlaceholder() {
    return PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"), CGSize(40, 40));
}

// This turns the bar's raw button into the shared owner that `ImageLoader` takes; a null button
// gives null.
std::shared_ptr<UIButton> composerSharedButton(UIButton* button) {
    return button ? std::static_pointer_cast<UIButton>(button->shared_from_this()) : nullptr;
}

}  // namespace

std::shared_ptr<AnwserViewController> AnwserViewController::create() {
    return std::shared_ptr<AnwserViewController>(new AnwserViewController());
}

// Every option is copied into the composer before the push.
std::shared_ptr<AnwserViewController> AnwserViewController::open(UINavigationController& nav,
                                                                 AnswerComposerOptions options) {
    auto composer = create();
    composer->question = std::move(options.question);
    composer->answer = std::move(options.answer);
    composer->roleArray = std::move(options.roleArray);
    composer->cosplayName = std::move(options.cosplayName);
    composer->coplaySuccessBlock = std::move(options.coplaySuccessBlock);
    composer->sourceVC = std::move(options.sourceVC);
    nav.pushViewController(composer, true);
    return composer;
}

AnwserViewController::AnwserViewController() = default;
AnwserViewController::~AnwserViewController() = default;

void AnwserViewController::registerTypes() {
    BaseViewController::registerTypes();
    registerType<AnwserViewController, BaseViewController>("AnwserViewController", "BaseViewController");
}

// The param is made lazily for the signed-in user's id, with blank fields. The same object is
// edited by every send, so each send sets every field it relies on.
const std::shared_ptr<SaveAnswerParam>& AnwserViewController::param() {
    if (!param_)
        param_ = SaveAnswerParam::paramWithUserId(AppDelegate::user()->userid, QString(), QString(),
                                                  QString(), QString(), QString(), QString());
    return param_;
}

// The tag is read from the store once. The check is `isNull` rather than `isEmpty`, so an empty
// stored tag is cached as well.
const QString& AnwserViewController::tag() {
    if (tag_.isNull()) tag_ = UserAccountTool::getTag();
    return tag_;
}

// ---- The mode table: the question when set, else the answer.

QString AnwserViewController::targetRoleName() const {
    if (question) return question->questionName();
    return answer ? answer->name : QString();
}

QString AnwserViewController::targetPhotoUrl() const {
    if (question) return question->photoUrl();
    return answer ? answer->photourl : QString();
}

QString AnwserViewController::bubbleText() const {
    if (question) return question->questionContent();
    return answer ? answer->answer : QString();
}

QString AnwserViewController::targetQuestionId() const {
    if (question) return question->questionId();
    return answer ? answer->fk_question_id : QString();
}

QString AnwserViewController::targetParentId() const {
    // A question always gets the parent id "0"; in answer mode, the answered answer's id becomes
    // the parent.
    if (question) return QStringLiteral("0");
    return answer ? answer->id : QString();
}

// ---- Life cycle.

void AnwserViewController::loadView() {
    // The bubble is added in `loadView`, before anything that `viewDidLoad` adds.
    BaseViewController::loadView();
    answerView_ = ComposerBubble::create();
    view()->addSubview(answerView_);
}

void AnwserViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // The bar sits at the bottom edge: a pan there must not pop the screen.
    UINavigationController::setInteractivePopDisabled(*view(), true);
    setUpNavigationBar();
    initUI();
    initData();

    // Both observers are held through `observing_`, and their callbacks go through `weakGuard` on
    // self.
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(observing_, kLoginStateChangeNotification,
                       weakGuard(self(), [this](const Notification&) { loginStateChanged(); }));
    center.addObserver(observing_, UIKeyboardDidShowNotification,
                       weakGuard(self(), [this](const Notification&) { keyboardDidShow(); }));
}

void AnwserViewController::setUpNavigationBar() {
    auto me = self();
    // Pressing the back item calls `back`, which may pop back to `sourceVC` instead of one step.
    auto backItem = UIBarButtonItemExtension::itemWithImageName(
        QStringLiteral("top_返回_默认"), QStringLiteral("top_返回_点击"), me, &AnwserViewController::back,
        kComposerBackImageScale);
    navigationItem()->setLeftBarButtonItems({UIBarButtonItemExtension::itemFixedSpaceWith(-15), backItem});

    // The answered user's button: shown once the user is looked up, and
    // touchable once the first keyboard is up.
    moreButton_ = UIButton::create(CGRect(0, 0, kMoreButtonWidth, kMoreButtonHeight));
    moreButton_->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::right);
    moreButton_->titleLabel()->setFont(textfont::body());
    moreButton_->setTitleColor(palette::background(), UIControlState::normal);
    moreButton_->setHidden(true);
    moreButton_->setUserInteractionEnabled(false);
    moreButton_->addTarget(me, &AnwserViewController::moreAction, UIControlEvent::touchUpInside);
    // The button goes into the bar hidden and untouchable; `updateTheAnswerUserInfo` and
    // `keyboardDidShow` lift those states.
    moreBar_ = UIBarButtonItem::createWithCustomView(moreButton_);
    navigationItem()->setRightBarButtonItems({UIBarButtonItemExtension::itemFixedSpaceWith(-10), moreBar_});
}

void AnwserViewController::initUI() {
    auto me = self();
    const CGFloat width = UIScreen::mainScreen().bounds().size.width;

    // The composer is the bar's data source and delegate. A send from the bar goes to
    // `sendAnswer`, and then editing closes.
    messageView_ = MessageToolView::messageToolView();
    messageView_->setBackgroundColor(palette::messageStrip());
    messageView_->setDataSource(std::static_pointer_cast<MessageToolViewDataSource>(me));
    messageView_->setDelegate(std::static_pointer_cast<MessageToolViewDelegate>(me));
    messageView_->textView()->setFont(textfont::body());
    messageView_->textView()->setPlacehoder(QStringLiteral("犀利神回复,不少于5个字"));
    messageView_->textView()->setPlacehodertextAlignment(qint64(NSTextAlignment::left));
    messageView_->sendBlock = weakGuard(me, [this](const QString& text) {
        sendAnswer(text);
        view()->endEditing(true);
    });

    defaultRoleView_ = RoleView::create(CGRect(0, 0, width, kComposerRoleRowHeight));
    defaultRoleView_->setTitle(QStringLiteral("选择您想扮演的角色"));
    commonRoleView_ = RoleView::create(CGRect(0, 0, width, kComposerRoleRowHeight));
    commonRoleView_->setTitle(QStringLiteral("选择您的常用角色(长按可编辑)"));
    // Both role rows share self as delegate and data source, and each callback tells them apart by
    // pointer.
    for (const auto& row : {defaultRoleView_, commonRoleView_}) {
        row->setDelegate(std::static_pointer_cast<RoleViewDelegate>(me));
        row->setDataSource(std::static_pointer_cast<RoleViewDataSource>(me));
    }

    // Both containers are made alike; only the rows and panels given back for them differ.
    auto makeKeyboard = [&] {
        auto keyboard =
            KeyBoardContainerView::create(CGRect(0, kComposerKeyboardTop, width, kComposerKeyboardHeight));
        keyboard->setBackgroundColor(palette::roleStripGround());
        keyboard->setDelegate(std::static_pointer_cast<KeyBoardContainerViewDelegate>(me));
        return keyboard;
    };
    roleKeyboard_ = makeKeyboard();
    symbolKeyboard_ = makeKeyboard();
    // The pages are asked for at once: both keyboards must be known first.
    roleKeyboard_->setDataSource(std::static_pointer_cast<KeyBoardContainerViewDataSource>(me));
    symbolKeyboard_->setDataSource(std::static_pointer_cast<KeyBoardContainerViewDataSource>(me));
}

void AnwserViewController::initData() {
    // The name is read before `cosplayName` overrides the label, so the avatar and the default
    // role always use the addressed role.
    const QString name = targetRoleName();
    ImageLoader::shared()->load(composerSharedButton(messageView_->headerButton()), UIControlState::normal,
                                ImageLoader::ButtonImage::image, targetPhotoUrl(),
                                composerAvatarPlaceholder());
    messageView_->headerLabel()->setText(name);
    param()->userName = name;
    // By default the user answers as the role addressed.
    auto role = std::make_shared<RoleModel>();
    role->setRolename(name);
    // Marked `kServer`, the default role gets no local id as its flag in `flagForRole`.
    role->sourceType = RoleModel::kServer;
    // It is stored as the nearest role, which is where `sendAnswer` and the plays lookup read the
    // role in use.
    UserAccountTool::savenNearestCosPlayRole(role);
    currentRole_ = role;

    // `cosplayName` changes only the shown name and the param's user name; `currentRole_` stays
    // the addressed role.
    if (!cosplayName.isEmpty()) {
        messageView_->headerLabel()->setText(cosplayName);
        param()->userName = cosplayName;
    }
    // In question mode the icon is searched under the label's text, which is `cosplayName` when
    // one is set.
    if (isQuestionMode()) searchIconWithRoleName(messageView_->headerLabel()->text());

    // For example, a question to role "A" with content "B" gives "Hi,A\nB"; answer mode leaves out
    // the "Hi," part.
    QString title = isQuestionMode() ? QStringLiteral("Hi,%1").arg(targetRoleName()) : targetRoleName();
    title += QStringLiteral("\n%1").arg(bubbleText());
    ComposerBubble::showText(*answerView_, title);

    updateDefaulCosplayRoleData();
    updateTheAnswerUserInfo();
    // Roles drawn from the shipped file come without plays left: a
    // signed-in user's pick would be refused until they are known.
    updateRecommentCosplayRolesData();
    updateCommonCosplayRolesData();
}

void AnwserViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // `viewWillAppear` runs on every return, but the bar is placed in the view only once.
    if (!initOnce_) {
        initOnce_ = true;
        messageView_->showInView(view()->sharedView());
    }
}

void AnwserViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    // The role panel is the keyboard of a field in this screen: it leaves
    // with the screen instead of lying over the next one.
    view()->endEditing(true);
}

void AnwserViewController::viewDidDisappear(bool animated) {
    BaseViewController::viewDidDisappear(animated);
    // A keyboard switch begun just before leaving may have landed meanwhile.
    view()->endEditing(true);
}

void AnwserViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // Each appearance opens the role keyboard.
    messageView_->switchToState(MessageToolView::roleKeyboard);
}

void AnwserViewController::touchesBegan(const UITouches&, UIEvent*) {
    // When the view has not loaded there is nothing to close.
    if (auto v = viewIfLoaded()) v->endEditing(true);
}

void AnwserViewController::back() {
    auto nav = navigationController();
    if (!nav) return;
    // Pops to `sourceVC` only while it is still alive and in the stack; otherwise it goes back one
    // screen.
    if (auto source = sourceVC.lock()) {
        const auto& stack = nav->viewControllers();
        if (std::find(stack.begin(), stack.end(), source) != stack.end()) {
            nav->popToViewController(source.get(), true);
            return;
        }
    }
    nav->popViewControllerAnimated(true);
}

// ---- Server lookups.

void AnwserViewController::updateDefaulCosplayRoleData() {
    updateTargetRoleCosplayInfoWithRoleName(targetRoleName());
}

void AnwserViewController::updateTargetRoleCosplayInfoWithRoleName(const QString& roleName, const QString&) {
    // Without a login there is no lookup, and `currentRole_` keeps the role built locally.
    if (!AppDelegate::isLogin()) return;
    auto request =
        GetCosplayRoleInfoListParam::paramWithRoleIds(QString(), roleName, AppDelegate::user()->userid);
    APITools::getCosplayRoleInfoListWithParam(
        request,
        weakGuard(self(),
                  [this, roleName](const std::shared_ptr<GetCosplayRoleInfoListResult>& result) {
                      // A failed, empty or null-headed reply leaves the role as it is.
                      if (!result || result->data.isEmpty() || !result->data.first()) return;
                      // Another role chosen meanwhile: its own plays decide,
                      // not those of a role it would not be sent under.
                      const auto inUse = UserAccountTool::nearestCosPlayRole();
                      if (!inUse || inUse->roleName() != roleName) return;
                      // The server's copy of the role, carrying its plays count, replaces the
                      // local one, and the gate may then close the field.
                      currentRole_ = result->data.first();
                      closeFieldIfRoleSpent();
                  }),
        APITools::ignoreFailure());
}

void AnwserViewController::searchIconWithRoleName(const QString& roleName, IconBlock success) {
    auto request = GetVirtualRoleIconAndBadgeParam::paramWithVirtualrole(roleName);
    APITools::GetVirtualRoleIconAndBadgeWithParam(
        request,
        weakGuard(self(),
                  [this, success = std::move(success)](
                      const std::shared_ptr<GetVirtualRoleIconAndBadgeResult>& result) {
                      // An unsuccessful reply calls neither the header update nor `success`.
                      if (!result || !result->success()) return;
                      if (result->data) showHeaderPicture(result->data->photourl());
                      if (success) success(result);
                  }),
        APITools::ignoreFailure());
}

void AnwserViewController::showHeaderPicture(const QString& url) {
    // An empty URL keeps the current picture.
    if (url.isEmpty()) return;
    auto header = composerSharedButton(messageView_->headerButton());
    // The picture already shown is passed as the placeholder; the default avatar is used only when
    // none is set.
    const UIImage current = header->imageForState(UIControlState::normal);
    ImageLoader::shared()->load(header, UIControlState::normal, ImageLoader::ButtonImage::image, url,
                                current.isNull() ? composerAvatarPlaceholder() : current);
}

void AnwserViewController::loginStateChanged() {
    // Page 1 of the role keyboard switches between the login view and the common roles, so it is
    // rebuilt, and every lookup runs again for the new user.
    roleKeyboard_->reloadAllView();
    updateDefaulCosplayRoleData();
    updateTheAnswerUserInfo();
    updateRecommentCosplayRolesData();
    updateCommonCosplayRolesData();
}

void AnwserViewController::keyboardDidShow() {
    // The first keyboard shown makes the user button touchable; later keyboards change nothing.
    if (keyboardShownOnce_) return;
    keyboardShownOnce_ = true;
    moreButton_->setUserInteractionEnabled(true);
}

// ---- The gate.

bool AnwserViewController::currentRoleCouldCosplay(const std::shared_ptr<RoleModel>& role) const {
    // When signed in, no role or a role with `canusecount` of 0 may not write, and any other count
    // may. When not signed in, only anonymity allows writing.
    if (AppDelegate::isLogin()) return role && role->canusecount != 0;
    return anonymity_;
}

bool AnwserViewController::showCanCosplayCount() const {
    return AppDelegate::isLogin();
}

bool AnwserViewController::mayWrite() {
    // A user who is neither anonymous nor signed in gets a toast and a delayed login offer, and
    // nothing may be written.
    if (!anonymity_ && !AppDelegate::isLogin()) {
        TipLabel::showToastWithMessage(composerLoginTipText(), 0.5f, TipLabel::locationTop);
        offerLoginSoon();
        return false;
    }
    if (currentRoleCouldCosplay(currentRole_)) return true;
    TipLabel::showToastWithMessage(composerNoUsesText(), 0.5f, TipLabel::locationTop);
    return false;
}

void AnwserViewController::closeFieldIfRoleSpent() {
    // This acts only while the field is editing and the user is signed in. A failed gate has
    // already shown its toast, and the bar goes back to the role keyboard.
    if (!messageView_->textView()->isFirstResponder() || !AppDelegate::isLogin()) return;
    if (!mayWrite()) messageView_->switchToState(MessageToolView::roleKeyboard);
}

DelegateAnswer<bool> AnwserViewController::messageToolViewShouldBeginEditing(MessageToolView&) {
    return mayWrite();
}

DelegateAnswer<bool> AnwserViewController::messageToolViewShouldSwitchToState(MessageToolView&, quint64) {
    return true;
}

DelegateAnswer<bool> AnwserViewController::messageToolViewShouldSend(MessageToolView& bar) {
    // While an answer is out, a second send is refused with a toast.
    if (sending_) {
        TipLabel::showToastWithMessage(composerSendingText(), kSendingToastTime, TipLabel::locationMiddle);
        return false;
    }
    // The role in use may have changed, or lost its plays, since the field
    // took the keys: nothing goes out under a role that may not write.
    if (mayWrite()) return true;
    bar.switchToState(MessageToolView::roleKeyboard);
    return false;
}

DelegateAnswer<std::shared_ptr<UIView>> AnwserViewController::inputViewCustomKeyboardForState(quint64 state) {
    // Any other state gets a null view.
    if (state == MessageToolView::roleKeyboard) return std::static_pointer_cast<UIView>(roleKeyboard_);
    if (state == MessageToolView::symbolKeyboard) return std::static_pointer_cast<UIView>(symbolKeyboard_);
    return std::shared_ptr<UIView>();
}

void AnwserViewController::offerLoginSoon() {
    // Tries in a row before the offer comes share it: one login screen.
    if (pendingLoginOffer_) return;
    // Example: the first try raises `loginOffers_` from 0 to 1 and stores 1 as pending. Later
    // tries return early until the offer runs, or until `loginFromPrompt` or `loginToAnswerAction`
    // clear it to 0, after which the delayed block finds a different ticket and does nothing.
    const quint64 ticket = pendingLoginOffer_ = ++loginOffers_;
    // Held strongly: the offer comes even if the user leaves meanwhile.
    auto me = self();
    MainQueue::after(kLoginOfferDelay, [me, ticket] {
        if (me->pendingLoginOffer_ == ticket) me->loginToAnswerAction();
    });
}

void AnwserViewController::loginToAnswerAction() {
    // Offered now: one still on its way would lay a second login over this one.
    pendingLoginOffer_ = 0;
    bool showAnonymous = true;
    // A role already used once anonymously loses the anonymous option in the login screen.
    if (currentRole_ && HomeCacheTool::existWithRoleName(currentRole_->roleName())) {
        TipLabel::showToastWithMessage(QStringLiteral("此角色已经匿名使用过一次\n登录后可以再次使用"), 2.0f,
                                       TipLabel::locationMiddle);
        showAnonymous = false;
    }
    loginWithTipText(
        composerLoginTipText(), showAnonymous,
        weakGuard(self(),
                  [this](LoginOutcome type) {
                      // Only the anonymous outcome is handled here: writing is allowed from then
                      // on, and the system keyboard opens.
                      if (type != LoginOutcome::anonymous) return;
                      anonymity_ = true;
                      messageView_->switchToState(MessageToolView::systemKeyboard);
                  }),
        {}, weakGuard(self(), [this] { messageView_->switchToState(MessageToolView::roleKeyboard); }));
}

// ---- Sending.

QString AnwserViewController::flagForRole(const std::shared_ptr<RoleModel>& role) {
    // A local role is flagged with its id. A server role is flagged with the tag only when its
    // name matches `avatarNumberRoleName_`. Any other role gets an empty flag.
    if (!role) return QString();
    if (role->sourceType == RoleModel::kLocal) return role->id;
    if (role->sourceType == RoleModel::kServer && !avatarNumberRoleName_.isEmpty() &&
        role->roleName() == avatarNumberRoleName_)
        return tag();
    return QString();
}

void AnwserViewController::sendAnswer(const QString& text) {
    // Empty text is refused with a toast, and the bar is not refilled.
    if (text.isEmpty()) {
        TipLabel::showToastWithMessage(QStringLiteral("回复不能为空"), 1.0f, TipLabel::locationTop);
        return;
    }
    if (sending_) {
        // One answer at a time; the text goes back to the bar.
        TipLabel::showToastWithMessage(composerSendingText(), kSendingToastTime, TipLabel::locationMiddle);
        messageView_->restoreText(text);
        return;
    }
    // Writes into the shared param that `saveOnCall` later copies.
    const auto& p = param();
    p->answer = text;
    p->parentid = targetParentId();
    p->qid = targetQuestionId();
    p->hfUserName = targetRoleName();
    // The user name comes from the nearest role, and `cosplayName`, when set, overrides it.
    const auto lastRole = UserAccountTool::nearestCosPlayRole();
    // Every send decides its flag anew: an earlier role's id never carries over.
    p->flag = flagForRole(lastRole);
    if (lastRole) p->userName = lastRole->roleName();
    if (!cosplayName.isEmpty()) p->userName = cosplayName;
    p->userid = AppDelegate::user()->userid;

    TipLabel::showToastWithMessage(composerSendingText(), kSendingToastTime, TipLabel::locationMiddle);
    // Set before the page read starts; it is cleared only in `answerLanded` or `answerFailed`.
    sending_ = true;
    readPageThenSave(text);
}

std::function<void(const std::shared_ptr<SaveAnswerResult>&)> AnwserViewController::whenSaved() {
    // What the stores need is taken now: the reply may find the composer gone.
    const auto& p = param();
    // These values are copied so that `answerSaved` still runs after the composer is gone; only
    // the `landed` part goes through `weakGuard`.
    const QString roleName = p->userName;
    const QString questionId = p->qid;
    const bool anonymous = anonymity_;
    auto landed = weakGuard(self(), [this](const std::shared_ptr<SaveAnswerResult>& result) {
        unconfirmed_.reset();
        answerLanded(result);
    });
    // The order is: stores and toast, then the composer's own handling, then the notification.
    return [landed, roleName, questionId, anonymous](const std::shared_ptr<SaveAnswerResult>& result) {
        answerSaved(result, roleName, questionId, anonymous);
        landed(result);
        NotificationCenter::defaultCenter().post(kSendAnswerSusccessNotification);
    };
}

std::function<void(const UnconfirmedAnswer&)> AnwserViewController::saveOnCall(const QString& text) {
    // What is sent now, whatever the role keyboard changes while the page
    // is read; it goes out even when the composer has gone by then.
    const auto p = std::make_shared<SaveAnswerParam>(*param());
    auto saved = whenSaved();
    auto refused = weakGuard(self(), [this, text](const std::shared_ptr<SaveAnswerResult>& result) {
        // The server answered: this answer was not saved.
        unconfirmed_.reset();
        answerFailed(text, result ? result->msg : QString());
    });
    auto cut = weakGuard(self(), [this, text](const UnconfirmedAnswer& sent) {
        // No word back: the server may have saved it all the same.
        unconfirmed_ = sent;
        answerFailed(text, QString());
    });
    // The returned closure makes the request when called, and it keeps `sent` so that a cut
    // connection can remember that answer as unconfirmed.
    return [p, saved, refused, cut](const UnconfirmedAnswer& sent) {
        APITools::SaveAnswerWithParam(
            p,
            [saved, refused](const std::shared_ptr<SaveAnswerResult>& result) {
                // A null reply, or one without success, counts as a refusal: the text comes back
                // with the server's message.
                if (!result || !result->success()) {
                    refused(result);
                    return;
                }
                saved(result);
            },
            [cut, sent](const Error&) { cut(sent); });
    };
}

void AnwserViewController::readPageThenSave(const QString& text) {
    const auto& p = param();
    // The draft is taken from the param as `sendAnswer` just left it.
    const UnconfirmedAnswer draft(*p);
    // The same answer went out before and got no word back: it may be there.
    std::optional<UnconfirmedAnswer> lost;
    // An answer counts as possibly lost only when the remembered unconfirmed one matches this
    // param.
    if (unconfirmed_ && unconfirmed_->isSameAs(*p)) lost = unconfirmed_;
    auto saved = whenSaved();
    auto save = saveOnCall(text);
    // Not knowing whether a lost answer landed is not a no: nothing goes out,
    // and the next try looks again. A new answer goes out all the same; should
    // it be cut, no answer on a later page can then be taken for it, and it
    // goes out again.
    auto failed = weakGuard(self(), [this, text] { answerFailed(text, QString()); });
    // When the page cannot be read, a possibly lost answer is not sent again and the text comes
    // back; otherwise the plain draft is saved.
    auto unread = [lost, draft, save, failed] {
        if (lost)
            failed();
        else
            save(draft);
    };
    auto request =
        QuestionDetailParam::paramWithUserId(p->userid, p->qid, question ? question->title : QString(),
                                             question ? question->questionType : QString());
    APITools::QuestionDetailWithParam(
        request,
        [lost, draft, saved, save, unread](const std::shared_ptr<QuestionDetailResult>& page) {
            if (!page || !page->success()) {
                unread();
                return;
            }
            // With no lost answer, or with a lost answer that is not on the page, the draft is
            // saved along with what the page already held.
            const QString id = lost ? lost->foundIn(*page) : QString();
            if (id.isEmpty()) {
                save(draft.seenBeforeOn(*page));
                return;
            }
            // It did land: the same as a save reply, without a second save.
            auto result = std::make_shared<SaveAnswerResult>();
            result->setSuccess(true);
            result->aid = id;
            saved(result);
        },
        [unread](const Error&) { unread(); });
}

void AnwserViewController::answerSaved(const std::shared_ptr<SaveAnswerResult>& result,
                                       const QString& roleName, const QString& questionId, bool anonymous) {
    // Every saved answer records its role name. Anonymous answers also store the question id and
    // the new answer id.
    HomeCacheTool::addAnsweredRoleName(roleName);
    TipLabel::showToastWithMessage(QStringLiteral("回复成功"), 0.5f, TipLabel::locationMiddle);
    if (anonymous) {
        HomeCacheTool::saveQuestionIdForAnonymity(questionId);
        HomeCacheTool::saveAnswerId(result->aid);
    }
}

void AnwserViewController::answerLanded(const std::shared_ptr<SaveAnswerResult>& result) {
    sending_ = false;
    // The block is copied before the call, so it stays intact even if running it replaces
    // `coplaySuccessBlock`.
    if (coplaySuccessBlock) {
        auto block = coplaySuccessBlock;
        block(self(), result);
    }
}

void AnwserViewController::answerFailed(const QString& text, const QString& message) {
    sending_ = false;
    // Shows the server's message when one came, else a generic failure text.
    TipLabel::showToastWithMessage(message.isEmpty() ? QStringLiteral("回复失败") : message, 1.0f,
                                   TipLabel::locationTop);
    // The user's text is not lost with the answer.
    messageView_->restoreText(text);
}

// ---- The role keyboard.

QList<std::shared_ptr<RoleModel>> AnwserViewController::defaultRoles() {
    return ComposerRoleLists::defaultRoles();
}

QList<std::shared_ptr<RoleModel>> AnwserViewController::drawRecommendedRoles(
    const QList<std::shared_ptr<RoleModel>>& roles) {
    return ComposerRoleLists::drawRecommendedRoles(roles);
}

std::shared_ptr<RoleModel> AnwserViewController::emptyCommonRole() {
    return ComposerRoleLists::emptyCommonRole();
}

QList<std::shared_ptr<RoleModel>> AnwserViewController::getRecommendRoleArray() {
    // A non-empty list, whether given by the opener or set by a later fetch, is returned as it is.
    if (!roleArray.isEmpty()) return roleArray;
    // Kept, so that page 0 shows the same roles at every reload.
    roleArray = drawRecommendedRoles(defaultRoles());
    return roleArray;
}

QList<std::shared_ptr<RoleModel>> AnwserViewController::getcommonRoleArray() {
    // The list is rebuilt at each call and kept in `commonRoleArray_`, where `openHonourPicker`
    // looks up the slot.
    commonRoleArray_ = ComposerRoleLists::paddedCommonRoles();
    return commonRoleArray_;
}

const std::shared_ptr<LoginView>& AnwserViewController::loginView() {
    // Made on first use, as wide as the screen.
    if (!loginView_)
        loginView_ = LoginView::create(
            CGRect(0, 0, UIScreen::mainScreen().bounds().size.width, kComposerLoginViewHeight));
    return loginView_;
}

DelegateAnswer<qint64> AnwserViewController::numberOfInputViewCountForKeyBoardContainerView(
    KeyBoardContainerView& view) {
    // Both containers have two pages; any other container has none.
    if (&view == roleKeyboard_.get() || &view == symbolKeyboard_.get()) return 2;
    return 0;
}

DelegateAnswer<std::shared_ptr<UIView>> AnwserViewController::inputViewAtIndex(KeyBoardContainerView& view,
                                                                               qint64 index) {
    auto blank = [](const UIColor& colour) {
        auto page =
            UIView::create(CGRect(0, 0, UIScreen::mainScreen().bounds().size.width, kComposerRoleRowHeight));
        page->setBackgroundColor(colour);
        return page;
    };
    if (&view == roleKeyboard_.get()) {
        if (index == 0) return std::static_pointer_cast<UIView>(defaultRoleView_);
        if (index == 1) {
            // Page 1 shows the common roles to a signed-in user. Otherwise it shows the login
            // view, whose block is set again each time the page is asked for.
            if (AppDelegate::isLogin()) return std::static_pointer_cast<UIView>(commonRoleView_);
            loginView()->loginBlock = weakGuard(self(), [this] { loginFromPrompt(); });
            return std::static_pointer_cast<UIView>(loginView_);
        }
    }
    if (&view == symbolKeyboard_.get()) {
        // The symbol panel is never shown: its button stays hidden.
        if (index == 0) return blank(palette::accent());
        if (index == 1) return blank(palette::warning());
    }
    // Any unknown container or page index gets a clear blank page.
    return blank(palette::clear());
}

QList<std::shared_ptr<RoleModel>> AnwserViewController::rolesForRoleView(RoleView& view) {
    if (&view == defaultRoleView_.get()) return getRecommendRoleArray();
    if (&view == commonRoleView_.get()) return getcommonRoleArray();
    return {};
}

DelegateAnswer<bool> AnwserViewController::showPlusButtonForRoleView(RoleView& view) {
    return &view == defaultRoleView_.get();
}

DelegateAnswer<bool> AnwserViewController::showCanUseCountForRoleView(RoleView& view) {
    if (&view == defaultRoleView_.get() || &view == commonRoleView_.get()) return showCanCosplayCount();
    return false;
}

DelegateAnswer<qint64> AnwserViewController::maxItemCountForRoleView(RoleView& view) {
    if (&view == defaultRoleView_.get()) return ComposerRoleLists::kRecommendedCount;
    if (&view == commonRoleView_.get()) return ComposerRoleLists::kCommonSlots;
    return 0;
}

Implemented AnwserViewController::roleViewDidSelectedHeaderButton(RoleView& view, HeaderButton& button) {
    // The role comes from the button's object, so a button without one gives null.
    auto role = std::static_pointer_cast<RoleModel>(button.object());
    if (&view == defaultRoleView_.get()) {
        commonRoleView_->resetSelectedButtonAppearance();
        chooseRole(button);
    } else if (&view == commonRoleView_.get()) {
        defaultRoleView_->resetSelectedButtonAppearance();
        // In the common row, an add slot opens the picker and a server role is chosen; other kinds
        // of role do nothing.
        if (role && role->sourceType == RoleModel::kAddSlot)
            openHonourPicker(view, button.index());
        else if (role && role->sourceType == RoleModel::kServer)
            chooseRole(button);
    }
    return Implemented::yes;
}

Implemented AnwserViewController::roleViewLongPressedHeaderButton(RoleView& view, HeaderButton& button) {
    // Long presses edit only the common row.
    if (&view == commonRoleView_.get()) openHonourPicker(view, button.index());
    return Implemented::yes;
}

Implemented AnwserViewController::roleViewPluButtonClick(RoleView&) {
    presentCustomRole();
    return Implemented::yes;
}

void AnwserViewController::chooseRole(HeaderButton& button) {
    auto role = std::static_pointer_cast<RoleModel>(button.object());
    if (!role) return;
    messageView_->headerButton()->setImage(button.imageForState(UIControlState::normal),
                                           UIControlState::normal);
    messageView_->headerLabel()->setText(button.titleForState(UIControlState::normal));
    UserAccountTool::savenNearestCosPlayRole(role);
    currentRole_ = role;
    // The role is stored before the login check, so it is already in use once the user signs in.
    if (!anonymity_ && !AppDelegate::isLogin()) {
        loginToAnswerAction();
        return;
    }
    // A role without plays stays selected, but the field is not opened.
    if (!currentRoleCouldCosplay(role)) {
        // Taken all the same: the gate keeps the field shut until a role
        // with plays left is chosen.
        TipLabel::showToastWithMessage(composerNoUsesText(), 1.0f, TipLabel::locationTop);
        return;
    }
    messageView_->switchToState(MessageToolView::systemKeyboard);
}

Implemented AnwserViewController::messageToolViewDidSwitched(MessageToolView&) {
    // Every switch of the bar's state fetches the roles for the addressed role.
    auto request =
        GetRoleListByAnswerPageParam::paramWithUserId(AppDelegate::user()->userid, targetRoleName());
    APITools::getRoleListByAnswerPageWithParam(
        request,
        weakGuard(self(),
                  [this](const std::shared_ptr<GetRoleListByAnswerPageResult>& result) {
                      if (!result || !result->success()) return;
                      QList<std::shared_ptr<RoleModel>> roles;
                      // Null entries are dropped, and a reply with no roles left keeps the current
                      // row.
                      for (const auto& role : result->data)
                          if (role) roles.append(role);
                      if (roles.isEmpty()) return;
                      roleArray = roles;
                      defaultRoleView_->reloadData();
                  }),
        APITools::ignoreFailure());
    return Implemented::yes;
}

void AnwserViewController::updateRecommentCosplayRolesData() {
    // Through the getter, which draws the roles when none were given: the
    // one place that fills them, whichever asks first.
    ComposerRoleLists::loadPlays(self(), getRecommendRoleArray(),
                                 weakGuard(self(), [this](const QList<std::shared_ptr<RoleModel>>& roles) {
                                     roleArray = roles;
                                     defaultRoleView_->reloadData();
                                     // The role in use may be one of them.
                                     closeFieldIfRoleSpent();
                                 }));
}

void AnwserViewController::updateCommonCosplayRolesData() {
    // The cached common roles get their plays filled in, are stored back, and page 1 of the
    // keyboard is rebuilt.
    ComposerRoleLists::loadPlays(self(), HomeCacheTool::commonRoleArray(),
                                 weakGuard(self(), [this](const QList<std::shared_ptr<RoleModel>>& roles) {
                                     HomeCacheTool::saveCommonRoleArray(roles);
                                     commonRoleView_->reloadData();
                                     roleKeyboard_->reloadViewAtIndex(1);
                                 }));
}

void AnwserViewController::openHonourPicker(RoleView& view, qint64 slot) {
    // The page is found before the push, so the confirm block reloads the page that held the row.
    const qint64 page = roleKeyboard_->indexOfView(&view);
    auto [screen, picker] = NamedScreen<SelectionRoleScreen>::make();
    auto nav = navigationController();
    if (!picker || !nav) return;
    // `value` gives null for a slot outside the list.
    picker->setSelectRole(commonRoleArray_.value(slot));
    picker->setConfirmBlock(
        weakGuard(self(), [this, slot, page](const std::shared_ptr<UIViewController>& chosenBy) {
            if (auto n = navigationController()) n->popViewControllerAnimated(true);
            // If the confirming screen is not a picker, no role was chosen and the slot is
            // emptied.
            auto* face = dynamic_cast<SelectionRoleScreen*>(chosenBy.get());
            const auto chosen = face ? face->selectRole() : nullptr;
            auto& roles = commonRoleArray_;
            if (slot >= 0 && slot < roles.size()) {
                if (!chosen) {
                    roles[slot] = emptyCommonRole();
                } else {
                    // For example, if id "x" already sits in slot 3 and is picked for slot 1, slot
                    // 1 stays as it was. Roles with an empty id never count as taken.
                    const bool taken = std::any_of(roles.begin(), roles.end(), [&](const auto& r) {
                        return r && !chosen->id.isEmpty() && r->id == chosen->id;
                    });
                    if (!taken) roles[slot] = chosen;
                }
            }
            // The list is saved and the row reloaded even when nothing changed.
            HomeCacheTool::saveCommonRoleArray(QList<std::shared_ptr<RoleModel>>(roles));
            commonRoleView_->reloadData();
            roleKeyboard_->reloadViewAtIndex(page);
            messageView_->switchToState(MessageToolView::roleKeyboard);
        }));
    nav->pushViewController(screen, true);
}

void AnwserViewController::presentCustomRole() {
    // Editing is closed before the custom-role screen is presented.
    view()->endEditing(true);
    CustomRoleScreen::presentFrom(
        *this,
        weakGuard(self(), [this](const std::shared_ptr<RoleModel>& role) { customRoleConfirmed(role); }),
        weakGuard(self(), [this] { messageView_->switchToState(MessageToolView::roleKeyboard); }));
}

void AnwserViewController::customRoleConfirmed(const std::shared_ptr<RoleModel>& role) {
    if (!role) return;
    showHeaderPicture(role->photoUrl());
    // The custom role becomes a server role and `avatarNumberRoleName_` is cleared, so its flag
    // stays empty unless the icon search below sets one.
    role->sourceType = RoleModel::kServer;
    UserAccountTool::savenNearestCosPlayRole(role);
    avatarNumberRoleName_.clear();
    const QString name = role->roleName();
    messageView_->headerLabel()->setText(name);
    param()->userName = name;
    updateTargetRoleCosplayInfoWithRoleName(name);
    // Only a role without a picture is looked up by name.
    if (role->photoUrl().isEmpty()) {
        searchIconWithRoleName(
            name,
            weakGuard(self(), [this, name](const std::shared_ptr<GetVirtualRoleIconAndBadgeResult>& result) {
                // `result` is non-null here, since `searchIconWithRoleName` calls `success` only
                // after checking it. A picture found there has already been shown.
                if ((result->data && !result->data->photourl().isEmpty())) return;
                // No picture anywhere: a default avatar stands in, and its
                // number goes with every answer in this role.
                messageView_->headerButton()->setImage(UserAccountTool::getHeadImageWithTag(tag()),
                                                       UIControlState::normal);
                // `sendAnswer` sets the flag again through `flagForRole`, which gives the tag
                // because `avatarNumberRoleName_` now matches this role's name.
                param()->flag = tag();
                param()->userName = name;
                avatarNumberRoleName_ = name;
            }));
    }
    messageView_->switchToState(MessageToolView::systemKeyboard);
}

void AnwserViewController::loginFromPrompt() {
    // Any delayed offer is cancelled, so it cannot lay a second login over this one.
    pendingLoginOffer_ = 0;
    loginWithTipText(
        QStringLiteral("登录后可使用自定义角色"), true,
        weakGuard(self(),
                  [this](LoginOutcome type) {
                      // Only a platform login rebuilds page 1 and goes back to the role keyboard.
                      if (type != LoginOutcome::platform) return;
                      roleKeyboard_->reloadViewAtIndex(1);
                      messageView_->switchToState(MessageToolView::roleKeyboard);
                  }),
        {}, weakGuard(self(), [this] { messageView_->switchToState(MessageToolView::roleKeyboard); }));
}

// ---- The answered user's card.

const std::shared_ptr<UserCardFlow>& AnwserViewController::cardFlow() {
    if (!cardFlow_) {
        // The card's user id is read at each use: the question's unit user when a question is set,
        // else the answer's user.
        cardFlow_ = UserCardFlow::create(self(), weakGuard(self(), [this] {
                                             if (question) return question->fk_unit_user_id;
                                             return answer ? answer->userid : QString();
                                         }));
    }
    return cardFlow_;
}

std::shared_ptr<GetAttentionResult> AnwserViewController::attentionResult() const {
    return cardFlow_ ? cardFlow_->attentionResult() : nullptr;
}

void AnwserViewController::updateTheAnswerUserInfo() {
    const QString person = question ? question->userId : (answer ? answer->userid : QString());
    const QString role = question ? question->fk_virtual_role_id : (answer ? answer->roleId : QString());
    auto request = GetAttentionParam::paramWithUserId(AppDelegate::user()->userid, person, role);
    APITools::GetAttentionWithParam(request,
                                    weakGuard(self(),
                                              [this](const std::shared_ptr<GetAttentionResult>& result) {
                                                  if (!result) return;
                                                  cardFlow()->showResult(result);
                                                  // The title shows the user name on success and the
                                                  // server's message otherwise; in both cases the
                                                  // button is then shown.
                                                  moreButton_->setTitle(
                                                      result->success() ? result->user_name : result->msg,
                                                      UIControlState::normal);
                                                  fitMoreButton();
                                                  moreButton_->setHidden(false);
                                              }),
                                    APITools::ignoreFailure());
}

void AnwserViewController::fitMoreButton() {
    // The bar has no title: a name longer than the button's 80 points takes
    // the room it needs, up to half the bar, before it is cut.
    const CGFloat needed = std::ceil(moreButton_->intrinsicContentSize().width) + 2;
    const CGFloat most = UIScreen::mainScreen().bounds().size.width / 2;
    CGRect frame = moreButton_->frame();
    frame.size.width = std::max(kMoreButtonWidth, std::min(needed, most));
    moreButton_->setFrame(frame);
    // The bar takes an item's width when its items are set.
    navigationItem()->setRightBarButtonItems(navigationItem()->rightBarButtonItems());
}

void AnwserViewController::moreAction() {
    view()->endEditing(true);
    // Editing is closed before the card is presented.
    cardFlow()->present();
}

void AnwserViewController::chatAction() {
    cardFlow()->chatAction();
}
