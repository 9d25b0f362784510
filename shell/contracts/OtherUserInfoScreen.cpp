#include "shell/contracts/OtherUserInfoScreen.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UINavigationController.h"

bool OtherUserInfoScreen::pushFrom(UIViewController& from, const QString& userId) {
    auto space = TypeRegistry::create<UIViewController>(typeName());
    auto* opener = dynamic_cast<OtherUserInfoScreen*>(space.get());
    UINavigationController* nav = from.navigationController();
    if (!opener || !nav) {
        qCWarning(logUi) << "no user space to open for" << userId;
        return false;
    }
    opener->setOtherUserId(userId);
    nav->pushViewController(space, true);
    return true;
}
