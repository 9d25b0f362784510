/*
 * Registers the roles screens and views by name. Each controller goes under a screen name together
 * with its parent's name, and each cell or view nib goes to the nib registry. Base controller
 * types are registered before the types that name them as parents. Shared parents are registered
 * only when the registry does not already hold them.
 */
#include "roles/RolesRegistration.h"

#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UINib.h"
#include "roles/CustomRoleViewController.h"
#include "roles/MineCosplayRolesViewController.h"
#include "roles/OtherUserCosplayRolesViewController.h"
#include "roles/RankViewController.h"
#include "roles/RoleListByTypeViewController.h"
#include "roles/VirtualRoleInfoViewController.h"
#include "roles/cells/DiscoverRankCell.h"
#include "roles/cells/OtherUserCosPlayCell.h"
#include "roles/cells/RoleDetailCell.h"
#include "roles/cells/RoleTypeCell.h"
#include "roles/earlier/VirtualRoleInfoViewControllerBack.h"
#include "roles/popups/ImpressAlertView.h"
#include "roles/views/OtherCosplayRoleHeaderView.h"
#include "roles/views/SignInView.h"
#include "roles/views/SliderView.h"
#include "roles/views/VirtualDescriptionView.h"
#include "shell/contracts/RankScreen.h"
#include "shell/contracts/RoleListByTypeScreen.h"
#include "shell/contracts/ScreenNames.h"
#include "shell/contracts/SliderScreen.h"

void registerRolesTypes() {
    // This must run before any registerType below that names "BaseViewController", or a type
    // derived from it, as the parent.
    BaseViewController::registerTypes();
    // The pager may already be registered; the check keeps it from being registered twice.
    if (!TypeRegistry::contains(QStringLiteral("ViewPagerController")))
        registerType<ViewPagerController, BaseViewController>("ViewPagerController", "BaseViewController");
    registerType<RankViewController, ViewPagerController>(RankScreen::typeName(), "ViewPagerController");
    // Each load of the nib builds one fresh ranking cell.
    UINib::registerNib(DiscoverRankCell::nibName(),
                       [] { return std::vector<std::shared_ptr<UIView>>{DiscoverRankCell::create()}; });
    BaseTableViewController::registerTypes();
    registerType<MineCosplayRolesViewController, BaseTableViewController>(ScreenNames::mineCosplayRoles(),
                                                                          "BaseTableViewController");
    registerType<OtherUserCosplayRolesViewController, BaseTableViewController>(
        ScreenNames::otherUserCosplayRoles(), "BaseTableViewController");
    OtherCosplayRoleHeaderView::registerNib();
    OtherUserCosPlayCell::registerNib();
    registerType<RoleListByTypeViewController, BaseTableViewController>(RoleListByTypeScreen::typeName(),
                                                                        "BaseTableViewController");
    RoleDetailCell::registerNib();
    RoleTypeCell::registerNib();
    CustomRoleViewController::registerTypes();
    VirtualRoleInfoViewController::registerTypes();
    ImpressAlertView::registerNib();
    // Made by name only: no screen opens them.
    VirtualRoleInfoViewControllerBack::registerTypes();
    VirtualDescriptionView::registerNib();
    // UIView is given as its own parent here, as the root for the view types below.
    if (!TypeRegistry::contains(QStringLiteral("UIView"))) registerType<UIView, UIView>("UIView", "UIView");
    registerType<SignInView, UIView>("SignInView", "UIView");
    // The shell's test screen makes it by name.
    registerType<SliderView, UIView>(SliderScreen::typeName(), "UIView");
}
