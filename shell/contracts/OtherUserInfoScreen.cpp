/*
 * Opens another user's space by name on the caller's navigation stack.
 */
#include "shell/contracts/OtherUserInfoScreen.h"

#include "platform/foundation/Log.h"
#include "platform/ui/UINavigationController.h"
#include "shell/contracts/NamedScreen.h"

bool OtherUserInfoScreen::pushFrom(UIViewController& from, const QString& userId) {
    auto [space, opener] = NamedScreen<OtherUserInfoScreen>::make();
    UINavigationController* nav = from.navigationController();
    // The id is set only once both the space and a stack exist, so a failure leaves nothing
    // changed.
    if (!opener || !nav) {
        qCWarning(logUi) << "no user space to open for" << userId;
        return false;
    }
    opener->setOtherUserId(userId);
    nav->pushViewController(space, true);
    return true;
}
