#include "ask/AskRegistration.h"

#include "ask/AuditViewController.h"
#include "ask/InviteCosplayerViewController.h"
#include "ask/InviteReplayListViewController.h"
#include "ask/PhotoAndVideoBrowserViewController.h"
#include "ask/QuestionSecondStepViewController.h"
#include "ask/QuestionSuccessViewController.h"
#include "ask/QuestionViewController.h"
#include "ask/cells/AuditCollectionViewCell.h"
#include "ask/cells/InviteCosplayerCell.h"
#include "ask/cells/QuestionInviteUserCell.h"
#include "ask/earlier/CameraViewController.h"
#include "ask/earlier/InvitationViewController.h"
#include "ask/earlier/QuestionViewControllerBack.h"
#include "ask/earlier/ShowBigImageViewController.h"
#include "ask/views/AuditTipView.h"
#include "ask/views/InvitationIconView.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UINib.h"
#include "shell/contracts/InviteCosplayerScreen.h"
#include "shell/contracts/QuestionSecondStepScreen.h"
#include "shell/contracts/ScreenNames.h"

void registerAskTypes() {
    BaseTableViewController::registerTypes();
    registerType<PhotoAndVideoBrowserViewController, BaseViewController>("PhotoAndVideoBrowserViewController",
                                                                         "BaseViewController");
    registerType<InviteCosplayerViewController, BaseTableViewController>(InviteCosplayerScreen::typeName(),
                                                                         "BaseTableViewController");
    // The own space's "邀请信" row and the home tab's review button open these by name.
    registerType<InviteReplayListViewController, BaseTableViewController>("InviteReplayListViewController",
                                                                          "BaseTableViewController");
    registerType<AuditViewController, BaseViewController>(ScreenNames::audit(), "BaseViewController");
    // The home tab's ask button, a search without result and a news page
    // open step 1 by name; step 1 opens step 2 by name.
    QuestionViewController::registerTypes();
    registerType<QuestionSecondStepViewController, BaseViewController>(QuestionSecondStepScreen::typeName(),
                                                                       "BaseViewController");
    // No screen opens these two yet; made by name they can be pushed.
    registerType<ShowBigImageViewController, BaseViewController>("ShowBigImageViewController",
                                                                 "BaseViewController");
    registerType<CameraViewController, UIViewController>("CameraViewController", "UIViewController");
    // The one-screen editor exists beside the two steps; nothing opens it.
    QuestionViewControllerBack::registerTypes();
    // Made only by the one-screen editor.
    registerType<QuestionSuccessViewController, BaseViewController>("QuestionSuccessViewController",
                                                                    "BaseViewController");
    registerType<InvitationViewController, BaseViewController>("InvitationViewController",
                                                               "BaseViewController");
    UINib::registerNib(QuestionInviteUserCell::nibName(),
                       [] { return std::vector<std::shared_ptr<UIView>>{QuestionInviteUserCell::create()}; });
    UINib::registerNib(InviteCosplayerCell::nibName(),
                       [] { return std::vector<std::shared_ptr<UIView>>{InviteCosplayerCell::create()}; });
    UINib::registerNib(AuditCollectionViewCell::nibName(), &AuditCollectionViewCell::makeNibViews);
    UINib::registerNib(AuditTipView::nibName(), &AuditTipView::makeNibViews);
    UINib::registerNib(InvitationIconView::nibName(), &InvitationIconView::makeNibViews);
}
