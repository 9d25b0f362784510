#include "space/SpaceRegistration.h"

#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UINib.h"
#include "space/MineLastAnswerCell.h"
#include "space/MineSpaceViewController.h"
#include "space/UserInfoHeaderView.h"

void registerSpaceTypes() {
    BaseTableViewController::registerTypes();
    registerType<MineSpaceViewController, BaseTableViewController>("MineSpaceViewController",
                                                                   "BaseTableViewController");
    // View resources of the space rows.
    UINib::registerNib(UserInfoHeaderView::nibName(), &UserInfoHeaderView::makeNibViews);
    UINib::registerNib(MineLastAnswerCell::nibName(), &MineLastAnswerCell::makeNibViews);
}
