#include "shell/contracts/VirtualRoleInfoScreen.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UINavigationController.h"

bool VirtualRoleInfoScreen::pushOn(UINavigationController* nav, const QString& roleId,
                                   const QString& roleName) {
    auto screen = TypeRegistry::create<UIViewController>(typeName());
    auto* page = dynamic_cast<VirtualRoleInfoScreen*>(screen.get());
    if (!page || !nav) {
        qCWarning(logUi) << "no role page to open for" << roleName;
        return false;
    }
    page->setVirtualRoleId(roleId);
    page->setVirtualRoleName(roleName);
    nav->pushViewController(screen, true);
    return true;
}
