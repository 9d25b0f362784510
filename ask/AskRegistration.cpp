#include "ask/AskRegistration.h"

#include "ask/InviteCosplayerCell.h"
#include "ask/InviteCosplayerViewController.h"
#include "ask/PhotoAndVideoBrowserViewController.h"
#include "ask/QuestionInviteUserCell.h"
#include "ask/QuestionSecondStepViewController.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UINib.h"

void registerAskTypes() {
    BaseTableViewController::registerTypes();
    registerType<PhotoAndVideoBrowserViewController, BaseViewController>("PhotoAndVideoBrowserViewController",
                                                                         "BaseViewController");
    registerType<InviteCosplayerViewController, BaseTableViewController>("InviteCosplayerViewController",
                                                                         "BaseTableViewController");
    // Step 1 of asking lives elsewhere and opens step 2 by this name.
    registerType<QuestionSecondStepViewController, BaseViewController>("QuestionSecondStepViewController",
                                                                       "BaseViewController");
    UINib::registerNib(QuestionInviteUserCell::nibName(),
                       [] { return std::vector<std::shared_ptr<UIView>>{QuestionInviteUserCell::create()}; });
    UINib::registerNib(InviteCosplayerCell::nibName(),
                       [] { return std::vector<std::shared_ptr<UIView>>{InviteCosplayerCell::create()}; });
}
