/*
 * Provides behaviour shared by every screen: the app-wide status strip, the title label and bar
 * look, and the link from the back notification to a screen's back block. It also covers a single
 * HUD, the login prompt, the honor popup and the follow requests. A follow call is bundled into a
 * shared RoleFollowRequest, so the same data can be sent at once when logged in or after a login
 * screen succeeds. Replies go through static handlers that hold the screen weakly, so work on the
 * screen itself is skipped once it is gone. Several members use shared_from_this, so a screen must
 * be owned by a shared_ptr before it loads.
 */
#include "shell/bases/BaseViewController.h"
#include "shell/contracts/NotificationNames.h"

#include "api/client/APITools.h"
#include "api/records/HonorModel.h"
#include "api/records/UserModel.h"
#include "api/replies/AddVirtualRoleResult.h"
#include "api/replies/AttentionUserResult.h"
#include "api/replies/AttentionVirtualRoleResult.h"
#include "api/requests/AddVirtualRoleParam.h"
#include "api/requests/AttentionUserParam.h"
#include "api/requests/AttentionVirtualRoleParam.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "shell/AppDelegate.h"
#include "shell/contracts/HonorCard.h"
#include "shell/contracts/ScreenNames.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/Palette.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"

// Everything one follow call needs, kept alive by shared_ptr across the login screen and the
// network reply; state is read only for byId.
struct BaseViewController::RoleFollowRequest {
    RoleFollow kind = RoleFollow::byId;
    QString role;  // id or name
    bool state = true;
    RoleFollowSuccessBlock success;
    Block failure;
};

std::shared_ptr<BaseViewController> BaseViewController::create() {
    return std::shared_ptr<BaseViewController>(new BaseViewController());
}

BaseViewController::BaseViewController() = default;

// The contains checks make repeated calls harmless; UIViewController comes first as the parent
// name of BaseViewController.
void BaseViewController::registerTypes() {
    if (!TypeRegistry::contains(QStringLiteral("UIViewController")))
        registerType<UIViewController, UIViewController>("UIViewController", "UIViewController");
    if (!TypeRegistry::contains(QStringLiteral("BaseViewController")))
        registerType<BaseViewController, UIViewController>("BaseViewController", "UIViewController");
}

BaseViewController::~BaseViewController() {
    // A HUD left up by a screen that is gone would cover the app and take
    // every touch for good.
    if (hud_) hud_->removeFromSuperview();
}

QString BaseViewController::postHonorDataKey() {
    return QStringLiteral("KPostHonorData");
}
QString BaseViewController::honorScreenTypeName() {
    return ScreenNames::honor();
}

// ---- Properties.

void BaseViewController::setTransparency(bool transparency) {
    transparency_ = transparency;
    // Without a stack there is no bar to change, and only the flag is kept.
    UINavigationController* nav = navigationController();
    if (!nav) return;
    UINavigationBar* bar = nav->navigationBar();
    if (transparency) {
        // Empty background and shadow images plus translucency let the content show through the
        // bar.
        bar->setBackgroundImage(UIImage());
        bar->setShadowImage(UIImage());
        bar->setTranslucent(true);
        bar->setBackgroundColor(palette::clear());
    } else {
        // The opaque case puts back the accent image that BaseNavigationController's theme uses.
        bar->setBackgroundImage(UIImageExtension::imageWithColor(palette::accent()));
        bar->setBackgroundColor(palette::background());
        bar->setTranslucent(false);
    }
}

void BaseViewController::setHidesBarsOnSwipe(bool hides) {
    hidesBarsOnSwipe_ = hides;
    // Applied to the stack at once when there is one; the flag is kept either way.
    if (UINavigationController* nav = navigationController()) nav->setHidesBarsOnSwipe(hides);
}

std::shared_ptr<UIViewController> BaseViewController::rootViewController() const {
    auto window = UIWindow::keyWindow();
    return window ? window->rootViewController() : nullptr;
}

void BaseViewController::setHonorView(std::shared_ptr<HonorCard> card) {
    honorView_ = std::move(card);
}

// ---- Status strip.

void BaseViewController::setTopStateViewHide(bool hide) {
    UIView* container = UIWindow::keyLayoutContainerView();
    if (!container) return;
    // Found by kTopStateViewTag, so this works from any screen; without the container or the strip
    // nothing happens.
    if (UIView* strip = container->viewWithTag(kTopStateViewTag)) strip->setHidden(hide);
}

// ---- Life cycle.

void BaseViewController::loadView() {
    // One strip for the whole app, in the window's container above every
    // screen; before the container exists the next screen tries again.
    if (UIView* container = UIWindow::keyLayoutContainerView();
        container && !container->viewWithTag(kTopStateViewTag)) {
        // Screen-wide, kTopStateViewHeight tall, at the container's top-left.
        const CGFloat width = UIScreen::mainScreen().bounds().size.width;
        auto strip = UIView::create(CGRect(0, 0, width, kTopStateViewHeight));
        strip->setBackgroundColor(palette::accent());
        strip->setAlpha(1);
        strip->setTag(kTopStateViewTag);
        container->addSubview(strip);
    }
    auto root = UIView::create(UIScreen::mainScreen().bounds());
    root->setBackgroundColor(palette::background());
    setView(root);
}

void BaseViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    if (UINavigationController* nav = navigationController()) {
        // The screen becomes the pop gesture's delegate, held weakly.
        if (UIPanGestureRecognizer* pop = nav->interactivePopGestureRecognizer())
            pop->setDelegate(std::weak_ptr<UIGestureRecognizerDelegate>(sharedBase()));
    }
    // lifetime_ ties the observation to the screen, and the weak guard keeps the center's block
    // from owning it. Every loaded screen observes, so one back tap runs backAction on each live
    // screen, and only those with a back block react.
    NotificationCenter::defaultCenter().addObserver(
        lifetime_, kBackNotification, weakGuard(sharedBase(), [this](const Notification&) { backAction(); }));
}

void BaseViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    // When HomeCacheTool::OpenSpareData() is true, the app-wide image is hidden on both appearing
    // and disappearing.
    if (HomeCacheTool::OpenSpareData()) hidImage();
}

void BaseViewController::viewWillDisappear(bool animated) {
    UIViewController::viewWillDisappear(animated);
    if (HomeCacheTool::OpenSpareData()) hidImage();
}

void BaseViewController::didReceiveMemoryWarning() {
    UIViewController::didReceiveMemoryWarning();
    // Drops the image loader's in-memory cache on every warning.
    ImageLoader::shared()->clearMemory();
}

void BaseViewController::memoryWarning() {
    didReceiveMemoryWarning();
}

void BaseViewController::hidImage() {
    AppDelegate::showImage(false);
}

void BaseViewController::showImage() {
    AppDelegate::showImage(true);
}

void BaseViewController::backAction() {
    if (backBlcok_) {
        Block block = backBlcok_;  // the block may replace itself
        block();
    }
}

void BaseViewController::setTitle(const QString& title) {
    // A fixed 100×40 label styled by textstyle::inverseLargeTitle becomes the title view; the
    // title shows only through it.
    auto label = UILabel::create(CGRect(0, 0, 100, 40));
    label->setTextAlignment(NSTextAlignment::center);
    textstyle::inverseLargeTitle().apply(*label);
    label->setText(title);
    navigationItem()->setTitleView(label);
}

// ---- Login presenter.

namespace {

// A still of what `view` shows, for a login screen to lie over.
UIImage baseScreenPictureOf(UIView* view) {
    // With no view, an empty image.
    return view ? UIImageExtension::captureView(*view) : UIImage();
}

}  // namespace

// Climbs from this screen through its container controllers to the one the stack holds directly,
// then compares that with the stack's top. Example: a screen inside a container that is the
// stack's top counts as on top.
bool BaseViewController::isTopOfStack() const {
    UINavigationController* nav = navigationController();
    if (!nav) return false;
    const UIViewController* holder = this;
    while (holder->parentViewController() && holder->parentViewController() != nav)
        holder = holder->parentViewController();
    return nav->topViewController().get() == holder;
}

bool BaseViewController::pushFromTop(const std::shared_ptr<UIViewController>& screen, bool animated) {
    // Returns false without pushing when the screen is null or this screen is not the visible top,
    // so a late callback from a covered screen cannot push over another.
    if (!screen || !isTopOfStack()) return false;
    navigationController()->pushViewController(screen, animated);
    return true;
}

void BaseViewController::loginWithTipText(const QString& tipText, bool showAnonymous,
                                          LoginSuccessBlock success, LoginFailureBlock failure, Block back) {
    auto login = ThreerdLoginViewController::create();
    login->setShowAnonymous(showAnonymous);
    login->setTipsText(tipText);
    // The login screen lies over a still of the window as it is now.
    login->setBackgroundImage(baseScreenPictureOf(screenWindow()));
    login->setLoginSuccessBlock(
        [success = std::move(success)](const std::shared_ptr<ThreerdLoginViewController>& screen,
                                       LoginOutcome type) {
            // Each block dismisses the login screen before calling the caller's block.
            if (screen) screen->dismiss(true);
            if (success) success(type);
        });
    login->setLoginFailureBlock(
        [failure = std::move(failure)](const std::shared_ptr<ThreerdLoginViewController>& screen,
                                       const Error& error) {
            if (screen) screen->dismiss(true);
            if (failure) failure(error);
        });
    login->setBackBlock([back = std::move(back)] {
        if (back) back();
    });
    // Presented from the window's root, the tab bar, so its slide-up transition is used; with no
    // key window nothing is shown and no block runs.
    if (auto root = rootViewController()) root->present(login, true);
}

UIView* BaseViewController::screenWindow() const {
    // The view's window while the screen is on screen, else the key window.
    if (auto v = viewIfLoaded(); v && v->window()) return v->window();
    return UIWindow::keyWindow().get();
}

// ---- Honor popup.

void BaseViewController::alertHonorViewWith(const std::shared_ptr<HonorModel>& model, Block completion) {
    // While a card is held, no second one is made and the completion runs at once.
    if (honorView_) {
        if (completion) completion();
        return;
    }
    auto card = HonorCard::honorView();
    // Without a card the completion is not called.
    if (!card) {
        qCWarning(logUi) << "no honor card registered as" << HonorCard::nibName();
        return;
    }
    // The card is held even when the type check below does not show it, and then the completion is
    // not run.
    honorView_ = card;
    card->setHonorModel(model);
    // Looked up by name: the shell does not know the honors folder.
    if (TypeRegistry::isKindOf(TypeRegistry::nameOfObject(*this), honorScreenTypeName()))
        card->showInview(view(), std::move(completion));
}

// ---- Following.

void BaseViewController::attentionVirtualRoleWithRoleId(const QString& roleId, RoleFollowSuccessBlock success,
                                                        Block failure) {
    // The form without a state always follows (state true).
    attentionVirtualRoleWithRoleId(roleId, true, std::move(success), std::move(failure));
}

void BaseViewController::attentionVirtualRoleWithRoleId(const QString& roleId, bool state,
                                                        RoleFollowSuccessBlock success, Block failure) {
    auto request = std::make_shared<RoleFollowRequest>();
    request->kind = RoleFollow::byId;
    request->role = roleId;
    request->state = state;
    request->success = std::move(success);
    request->failure = std::move(failure);
    startRoleFollow(request);
}

void BaseViewController::addVirtualRoleWithRoleName(const QString& roleName, RoleFollowSuccessBlock success,
                                                    Block failure) {
    auto request = std::make_shared<RoleFollowRequest>();
    request->kind = RoleFollow::byName;
    request->role = roleName;
    request->success = std::move(success);
    request->failure = std::move(failure);
    startRoleFollow(request);
}

void BaseViewController::startRoleFollow(const std::shared_ptr<RoleFollowRequest>& request) {
    // Logged in: sent now. Otherwise a login screen is shown and the request is sent after a
    // platform login.
    if (AppDelegate::isLogin())
        sendRoleFollow(sharedBase(), request);
    else
        presentLoginForRoleFollow(request);
}

void BaseViewController::sendRoleFollow(const std::weak_ptr<BaseViewController>& weak,
                                        const std::shared_ptr<RoleFollowRequest>& request) {
    // Reached only when logged in (from startRoleFollow or after a platform login), so a current
    // user is expected.
    const auto me = AppDelegate::user();
    // A transport failure also runs the caller's failure block, so that a
    // disabled button or a spinner is restored.
    auto onFailure = [failure = request->failure](const Error&) {
        if (failure) failure();
    };
    if (request->kind == RoleFollow::byId) {
        // state goes out as the text true or false.
        auto param = AttentionVirtualRoleParam::paramWithUserid(
            me->userid, request->role, request->state ? QStringLiteral("true") : QStringLiteral("false"));
        APITools::AttentionVirtualRoleWithParam(
            param,
            [weak, request](const std::shared_ptr<AttentionVirtualRoleResult>& result) {
                handleRoleFollowReply(weak, result, request->success, request->failure);
            },
            onFailure);
    } else {
        // Adding by name always follows; it carries the user key instead of a state.
        auto param = AddVirtualRoleParam::paramWithUserid(me->userid, request->role, me->userKey());
        APITools::AddVirtualRoleWithParam(
            param,
            [weak, request](const std::shared_ptr<AddVirtualRoleResult>& result) {
                handleRoleFollowReply(weak, result, request->success, request->failure);
            },
            onFailure);
    }
}

void BaseViewController::handleRoleFollowReply(const std::weak_ptr<BaseViewController>& weak,
                                               const std::shared_ptr<AttentionVirtualRoleResult>& result,
                                               const RoleFollowSuccessBlock& success, const Block& failure) {
    // A missing reply or a failure result runs the failure block and not success.
    if (!result || !result->success()) {
        if (failure) failure();
        return;
    }
    // A popup reply first broadcasts the honor data under postHonorDataKey, and then shows the
    // card if the screen still exists.
    if (result->popup) {
        NotificationCenter::defaultCenter().post(kPostHonorDataNotification, {},
                                                 {{postHonorDataKey(), QVariant::fromValue(result->data)}});
        if (auto self = weak.lock()) {
            // The weak guard covers the completion; screen is a raw pointer used only inside it,
            // to call selectStartType(1) on the held card.
            self->alertHonorViewWith(result->data, weakGuard(weak, [screen = self.get()] {
                                         if (screen->honorView_) screen->honorView_->selectStartType(1);
                                     }));
        }
    }
    // success runs even when the screen is gone.
    if (success) success(result);
}

void BaseViewController::presentLoginForRoleFollow(const std::shared_ptr<RoleFollowRequest>& request) {
    auto login = ThreerdLoginViewController::create();
    login->setTipsText(QStringLiteral("登录后可进行关注"));
    login->setBackgroundImage(
        baseScreenPictureOf(request->kind == RoleFollow::byId ? screenWindow() : view().get()));
    std::weak_ptr<BaseViewController> weak = sharedBase();
    login->setLoginSuccessBlock(
        [weak, request](const std::shared_ptr<ThreerdLoginViewController>& screen, LoginOutcome type) {
            // Only a platform login sends the request. Any other outcome keeps the login screen
            // up, shows a toast and does not send the request.
            if (type == LoginOutcome::platform) {
                if (screen) screen->dismiss(true);
                sendRoleFollow(weak, request);
            } else {
                showFollowToast(QStringLiteral("匿名登录不能关注"), 0.3f, kToastMiddle);
            }
        });
    if (auto root = rootViewController()) root->present(login, true);
}

void BaseViewController::attentionTheUserWithId(const QString& userId, bool state,
                                                UserFollowSuccessBlock success, Block failure) {
    // `userid` carries the followed user, `useriid` the own account.
    auto param = AttentionUserParam::paramWithUserId(
        userId, AppDelegate::user()->userid, state ? QStringLiteral("true") : QStringLiteral("false"));
    APITools::AttentionUserWithParam(
        param,
        [state, success = std::move(success)](const std::shared_ptr<AttentionUserResult>& result) {
            // success runs before the toast, for a failed result too; the toast text depends on
            // both the state and the result.
            if (success) success(result);
            const bool ok = result && result->success();
            const QString text = state
                                     ? (ok ? QStringLiteral("关注成功") : QStringLiteral("关注失败"))
                                     : (ok ? QStringLiteral("取消关注成功") : QStringLiteral("取消关注失败"));
            showFollowToast(text, 1.0f, kToastTop);
        },
        [failure = std::move(failure)](const Error&) {
            // A transport failure runs failure and shows no toast.
            if (failure) failure();
        });
}

void BaseViewController::showFollowToast(const QString& text, float seconds, qint64 style) {
    TipLabel::showToastWithMessage(text, seconds, style);
}

// ---- HUD.

void BaseViewController::showHUDWithText(const QString& text) {
    UIView* container = UIWindow::keyLayoutContainerView();
    // The HUD goes on the window's container when there is one, else on this screen's view.
    std::shared_ptr<UIView> host = container ? container->sharedView() : view();
    // A HUD still held would stay on screen and take every touch.
    if (hud_) hud_->hide(false);
    auto hud = ProgressHUD::create(*host);
    hud->setLabelText(text);
    // A weak delegate, so the HUD never owns the screen and hudWasHidden can still remove it.
    hud->setDelegate(std::weak_ptr<ProgressHUDDelegate>(sharedBase()));
    hud_ = hud;
    host->addSubview(hud);
    hud->show(true);
}

void BaseViewController::hidHUD() {
    // Animated; the HUD is removed later, in hudWasHidden.
    if (hud_) hud_->hide(true);
}

Implemented BaseViewController::hudWasHidden(ProgressHUD& hud) {
    // Keeps the HUD alive while it leaves its superview, which may hold its last reference.
    auto keep = hud.sharedView();
    hud.removeFromSuperview();
    // hud_ is cleared only when it is this HUD, so an older HUD hidden by showHUDWithText leaves
    // the newer one in place.
    if (hud_.get() == &hud) hud_.reset();
    return Implemented::yes;
}
