/*
 * Shows another user's card in an alert over a host screen and carries out its buttons. The card
 * is built once, and its header, follow and chat blocks call back into the flow. A lookup's reply
 * goes through showResult, which keeps the person only on success; present then shows the card
 * while the host is visible. The space and chat screens are made by name, filled from the kept
 * reply and pushed on the host's stack. Follow and chat ask for a login first when nobody is
 * signed in.
 */
#include "shell/UserCardFlow.h"

#include "api/records/UserModel.h"
#include "api/replies/GetAttentionResult.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UINavigationController.h"
#include "shell/AppDelegate.h"
#include "shell/bases/BaseViewController.h"
#include "shell/contracts/ChatScreen.h"
#include "shell/contracts/NamedScreen.h"
#include "shell/contracts/OtherUserInfoCard.h"
#include "shell/contracts/OtherUserSpaceScreen.h"
#include "widgets/FDAlertView.h"
#include "widgets/TipLabel.h"

namespace {

void showUserCardLoginFailed() {
    TipLabel::showToastWithMessage(QStringLiteral("登陆失败"), 1.0f, TipLabel::locationMiddle);
}

// A screen of that name that answers the interface, or nothing (logged).
template <class Interface>
NamedScreen<Interface> userCardScreenNamed(const QString& name) {
    // Logs the missing name here, so callers only test the screen for null and return.
    auto named = NamedScreen<Interface>::make(name);
    if (!named.face) qCWarning(logUi) << "no screen registered as" << name;
    return named;
}

}  // namespace

std::shared_ptr<UserCardFlow> UserCardFlow::create(const std::shared_ptr<BaseViewController>& host,
                                                   std::function<QString()> followTarget) {
    std::shared_ptr<UserCardFlow> flow(new UserCardFlow());
    flow->host_ = host;
    flow->followTarget_ = std::move(followTarget);
    return flow;
}

UserCardFlow::~UserCardFlow() = default;

std::shared_ptr<OtherUserInfoCard> UserCardFlow::card() {
    if (card_) return card_;
    card_ = OtherUserInfoCard::otherUserInfoView();
    if (!card_) return nullptr;
    // Each block goes through weakGuard over the flow's weak pointer rather than holding a shared
    // one, since the flow owns the card and a strong capture would keep both alive.
    card_->headerBlock = weakGuard(weak_from_this(), [this] { openSpace(); });
    card_->attentionBlock = weakGuard(weak_from_this(), [this](bool) { follow(); });
    card_->chatBlock = weakGuard(weak_from_this(), [this] { chat(); });
    return card_;
}

void UserCardFlow::showResult(const std::shared_ptr<GetAttentionResult>& result) {
    if (!result) return;
    auto c = card();
    if (result->success()) {
        attentionResult_ = result;
        if (c) {
            c->setAttentionResult(result);
            c->setAnonymous(false);
        }
    } else if (c) {
        c->setAnonymous(true);
    }
    if (!c) return;
    CGRect frame = c->frame();
    // The height follows the new content at the card's current width.
    frame.size.height = c->fittingSizeAtWidth(frame.size.width).height;
    c->setFrame(frame);
}

void UserCardFlow::present() {
    auto h = host();
    // Appeared means on top of its stack, in the selected tab, in a window;
    // a screen presented over it leaves it appeared.
    if (!h || !h->isVisible() || h->presentedViewController()) return;
    auto c = card();
    if (!c) return;
    // A new container each time, with the reused card as its content.
    alertView_ = FDAlertView::create();
    alertView_->setContentView(c);
    alertView_->showWithAnimation(false);
}

void UserCardFlow::hideAlert() {
    if (alertView_) alertView_->hide();
}

void UserCardFlow::openSpace() {
    hideAlert();
    auto [screen, space] = userCardScreenNamed<OtherUserSpaceScreen>(OtherUserSpaceScreen::typeName());
    if (!screen) return;
    // Without a successful reply, the space opens with an empty user id.
    space->setOtherUserId(attentionResult_ ? attentionResult_->id : QString());
    std::weak_ptr<BaseViewController> weakHost = host_;
    // The push waits kPushDelay, 0.1 seconds, after the alert is hidden. It holds the host weakly,
    // so a host closed in the meantime pushes nothing.
    MainQueue::after(kPushDelay, [weakHost, screen = screen] {
        auto h = weakHost.lock();
        if (!h) return;
        if (auto nav = h->navigationController()) nav->pushViewController(screen, true);
    });
}

void UserCardFlow::follow() {
    auto h = host();
    if (!h) return;
    if (AppDelegate::isLogin()) {
        if (card_) card_->attentionTheUserWithId(followTarget_ ? followTarget_() : QString());
        return;
    }
    h->loginWithTipText(
        QStringLiteral("登录可关注该用户"), false,
        weakGuard(weak_from_this(),
                  [this](LoginOutcome type) {
                      // Only a platform login goes on to follow; any other outcome leaves the user
                      // unfollowed.
                      if (type != LoginOutcome::platform || !card_) return;
                      card_->attentionTheUserWithId(followTarget_ ? followTarget_() : QString());
                  }),
        [](const Error&) { showUserCardLoginFailed(); }, {});
}

void UserCardFlow::chat() {
    hideAlert();
    auto h = host();
    if (!h) return;
    if (AppDelegate::isLogin()) {
        chatAction();
        return;
    }
    // Unlike follow, any login outcome goes on to the chat.
    h->loginWithTipText(QStringLiteral("登陆后可以私信"), false,
                        weakGuard(weak_from_this(), [this](LoginOutcome) { chatAction(); }),
                        [](const Error&) { showUserCardLoginFailed(); }, {});
}

void UserCardFlow::chatAction() {
    auto h = host();
    // Without a loaded person there is nobody to chat with, so nothing is pushed.
    if (!h || !attentionResult_) return;
    auto [screen, chat] = userCardScreenNamed<ChatScreen>(ChatScreen::typeName());
    if (!screen) return;
    // The chat gets a minimal user built from the reply: its id, name and icon only.
    auto user = std::make_shared<UserModel>();
    user->userid = attentionResult_->id;
    user->user_name = attentionResult_->user_name;
    user->icon_url = attentionResult_->icon_url;
    chat->setOtherUserInfo(user);
    chat->setConversationType(ChatScreen::kConversationPrivate);
    chat->setTargetId(attentionResult_->id);
    chat->setUserName(attentionResult_->user_name);
    screen->setTitle(attentionResult_->user_name);
    if (auto nav = h->navigationController()) nav->pushViewController(screen, true);
}
