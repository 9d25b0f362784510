#include "space/SpaceRegistration.h"

#include "platform/foundation/TypeRegistry.h"
#include "space/MineSpaceViewController.h"

void registerSpaceTypes() {
    BaseTableViewController::registerTypes();
    registerType<MineSpaceViewController, BaseTableViewController>("MineSpaceViewController",
                                                                   "BaseTableViewController");
}
