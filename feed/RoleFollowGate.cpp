/*
 * Sends a follow of a role for the signed-in user straight away. Otherwise it presents the login
 * screen over a snapshot of the caller's window and sends the same request from that screen's
 * success block. The request's reply and its failure are both dropped.
 */
#include "feed/RoleFollowGate.h"

#include "api/client/APITools.h"
#include "api/records/UserModel.h"
#include "api/replies/AttentionVirtualRoleResult.h"
#include "api/requests/AttentionVirtualRoleParam.h"
#include "platform/ui/UIWindow.h"
#include "shell/AppDelegate.h"
#include "shell/bases/BaseViewController.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"

void RoleFollowGate::followRole(BaseViewController& from, const QString& roleId) {
    // The account is read when the request goes, after a login too.
    auto send = [roleId] {
        auto param = AttentionVirtualRoleParam::paramWithUserid(AppDelegate::user()->userid, roleId,
                                                                QStringLiteral("true"));
        APITools::AttentionVirtualRoleWithParam(param, {}, APITools::ignoreFailure());
    };
    if (AppDelegate::isLogin()) {
        send();
        return;
    }
    auto login = ThreerdLoginViewController::create();
    login->setTipsText(loginTipText());
    // Without a window there is no snapshot, and the login screen keeps its own background.
    if (UIWindow* window = from.view()->window())
        login->setBackgroundImage(UIImageExtension::captureView(*window));
    login->setLoginSuccessBlock(
        [send](const std::shared_ptr<ThreerdLoginViewController>& screen, LoginOutcome type) {
            if (type == LoginOutcome::platform) {
                if (screen) screen->dismiss(true);
                send();
            } else {
                TipLabel::showToastWithMessage(anonymousText(), 0.3f, TipLabel::locationMiddle);
            }
        });
    // With no root view controller the login screen is never shown and nothing is sent.
    if (auto root = from.rootViewController()) root->present(login, true);
}
