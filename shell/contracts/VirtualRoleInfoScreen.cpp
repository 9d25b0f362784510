/*
 * Opens a role's page: it makes the page by name, hands it the role's id and name, and pushes it
 * on the given stack.
 */
#include "shell/contracts/VirtualRoleInfoScreen.h"

#include "platform/foundation/Log.h"
#include "platform/ui/UINavigationController.h"
#include "shell/contracts/NamedScreen.h"

bool VirtualRoleInfoScreen::pushOn(UINavigationController* nav, const QString& roleId,
                                   const QString& roleName) {
    auto [screen, page] = NamedScreen<VirtualRoleInfoScreen>::make();
    // This is checked before either setter runs. With a page but no stack, the page is made and
    // then dropped without being set up.
    if (!page || !nav) {
        qCWarning(logUi) << "no role page to open for" << roleName;
        return false;
    }
    page->setVirtualRoleId(roleId);
    page->setVirtualRoleName(roleName);
    nav->pushViewController(screen, true);
    return true;
}
