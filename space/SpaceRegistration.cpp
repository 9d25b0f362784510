#include "space/SpaceRegistration.h"

#include "platform/foundation/TypeRegistry.h"
#include "space/MineSpaceViewController.h"

void registerSpaceTypes() {
    BaseViewController::registerTypes();
    registerType<MineSpaceViewController, BaseViewController>("MineSpaceViewController", "BaseViewController");
}
