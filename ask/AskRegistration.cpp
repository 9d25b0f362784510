#include "ask/AskRegistration.h"

#include "ask/InviteCosplayerCell.h"
#include "ask/InviteCosplayerViewController.h"
#include "ask/PhotoAndVideoBrowserViewController.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UINib.h"

void registerAskTypes() {
    BaseTableViewController::registerTypes();
    registerType<PhotoAndVideoBrowserViewController, BaseViewController>("PhotoAndVideoBrowserViewController",
                                                                         "BaseViewController");
    registerType<InviteCosplayerViewController, BaseTableViewController>("InviteCosplayerViewController",
                                                                         "BaseTableViewController");
    UINib::registerNib(InviteCosplayerCell::nibName(),
                       [] { return std::vector<std::shared_ptr<UIView>>{InviteCosplayerCell::create()}; });
}
