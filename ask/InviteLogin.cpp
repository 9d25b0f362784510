/*
 * Offers login to a signed-out user from a host screen. It shows a toast, then opens the
 * third-party login screen with a captured picture of the host's window, or of the key window, as
 * its background. The login screen is presented from the host's root controller when there is one.
 * The success block accepts only a platform login: it starts dismissing the screen, then calls
 * signedIn.
 */
#include "ask/InviteLogin.h"

#include "platform/ui/UIWindow.h"
#include "shell/bases/BaseViewController.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"

void InviteLogin::offer(const std::shared_ptr<BaseViewController>& host, std::function<void()> signedIn,
                        std::function<void()> dismissed) {
    // Without a host there is nothing to present from or capture, so nothing is shown, not even
    // the toast.
    if (!host) return;
    TipLabel::showToastWithMessage(QStringLiteral("请先登录"), 1.0f, TipLabel::locationMiddle);
    auto login = ThreerdLoginViewController::create();
    login->setTipsText(QStringLiteral("问趣岛"));
    // If the host's view is not loaded or not in a window, the key window is used instead; with
    // neither, the login screen gets no background picture.
    UIView* window = host->viewIfLoaded() ? host->viewIfLoaded()->window() : nullptr;
    if (!window) window = UIWindow::keyWindow().get();
    if (window) login->setBackgroundImage(UIImageExtension::captureView(*window));
    login->setLoginSuccessBlock(
        [signedIn = std::move(signedIn), dismissed = std::move(dismissed)](
            const std::shared_ptr<ThreerdLoginViewController>& screen, LoginOutcome type) {
            if (type != LoginOutcome::platform) {
                TipLabel::showToastWithMessage(QStringLiteral("邀请用户不能匿名登录"), 1.0f,
                                               TipLabel::locationMiddle);
                return;
            }
            if (screen) screen->dismiss(true, dismissed);
            if (signedIn) signedIn();
        });
    if (auto root = host->rootViewController())
        root->present(login, true);
    else
        host->present(login, true);
}
