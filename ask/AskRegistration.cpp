#include "ask/AskRegistration.h"

#include "ask/PhotoAndVideoBrowserViewController.h"
#include "platform/foundation/TypeRegistry.h"

void registerAskTypes() {
    BaseViewController::registerTypes();
    registerType<PhotoAndVideoBrowserViewController, BaseViewController>("PhotoAndVideoBrowserViewController",
                                                                         "BaseViewController");
}
