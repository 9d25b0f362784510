#include "space/SpaceRegistration.h"

#include "platform/foundation/TypeRegistry.h"
#include "space/MineSpaceViewController.h"
#include "space/SettingsViewController.h"

void registerSpaceTypes() {
    BaseTableViewController::registerTypes();
    registerType<MineSpaceViewController, BaseTableViewController>("MineSpaceViewController",
                                                                   "BaseTableViewController");
    registerType<SettingsViewController, BaseViewController>("SettingsViewController", "BaseViewController");
}
