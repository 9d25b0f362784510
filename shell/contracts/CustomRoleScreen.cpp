/*
 * Creates the registered custom role picker by name, passes it both handlers and presents it
 * modally from the opener.
 */
#include "shell/contracts/CustomRoleScreen.h"

#include "platform/foundation/Log.h"
#include "platform/ui/UIViewController.h"
#include "shell/contracts/NamedScreen.h"

bool CustomRoleScreen::presentFrom(UIViewController& opener, ConfirmHandler confirm, BackHandler back) {
    // screen is the controller to present; picker is its CustomRoleScreen interface, null when
    // nothing is registered.
    auto [screen, picker] = NamedScreen<CustomRoleScreen>::make();
    if (!picker) {
        qCWarning(logUi) << "no custom role picker is registered";
        return false;
    }
    picker->setConfirmHandler(std::move(confirm));
    picker->setBackHandler(std::move(back));
    screen->setModalPresentationStyle(UIModalPresentationStyle::overCurrentContext);
    opener.present(screen, true);
    return true;
}
