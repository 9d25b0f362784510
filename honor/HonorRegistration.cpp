/*
 * Makes the honors screens, cells and views known by name to the type registry and the nib loader,
 * so other code can build them from a string. Each registerType call gives the class, its
 * registered base and the name of that base, so base types are registered before the types that
 * name them. The two guarded entries are added only when the registry does not already contain
 * that name.
 */
#include "honor/HonorRegistration.h"

#include "honor/HonorEditViewController.h"
#include "honor/HonorViewController.h"
#include "honor/IntimacyViewController.h"
#include "honor/OtherUserHonorViewController.h"
#include "honor/OtherUserIntimacyViewController.h"
#include "honor/SelectionRoleViewController.h"
#include "honor/cells/HonorCollectionViewCell.h"
#include "honor/cells/OtherUserHonorCell.h"
#include "honor/cells/OtherUserIntimacyCell.h"
#include "honor/popups/HonourGuideView.h"
#include "honor/views/BonusPointView.h"
#include "honor/views/BonusView.h"
#include "honor/views/HonorView.h"
#include "honor/views/IntimacyAuditorView.h"
#include "honor/views/IntimacyHeaderView.h"
#include "honor/views/IntimacyLevelView.h"
#include "honor/views/IntimacyRelationView.h"
#include "honor/views/IntimacyTipView.h"
#include "honor/views/IntimacyView.h"
#include "honor/views/OncePapaView.h"
#include "honor/views/OtherHonorHeaderView.h"
#include "honor/views/OtherUserIntimacyHeaderView.h"
#include "honor/views/ShareBonusCaptureView.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UINib.h"
#include "shell/contracts/BonusPointScreen.h"
#include "shell/contracts/HonourGuideScreen.h"
#include "shell/contracts/IntimacyTipScreen.h"
#include "shell/contracts/ScreenNames.h"

void registerHonorTypes() {
    // BaseViewController's own types go in first because the next registrations name
    // "BaseViewController" as their parent.
    BaseViewController::registerTypes();
    registerType<HonorViewController, BaseViewController>(ScreenNames::honor(), "BaseViewController");
    // UIView is added only when absent, and before HonorCard and every later view that names
    // "UIView" as its parent.
    if (!TypeRegistry::contains(QStringLiteral("UIView"))) registerType<UIView, UIView>("UIView", "UIView");
    registerType<HonorCard, UIView>("HonorCard", "UIView");
    registerType<HonorView, HonorCard>("HonorView", "HonorCard");
    // Loading the nib under HonorCard's nib name yields one freshly built HonorView, so code that
    // asks for the card gets the concrete class; HonorView::honorView casts the result back to it.
    UINib::registerNib(HonorCard::nibName(),
                       [] { return std::vector<std::shared_ptr<UIView>>{HonorView::create()}; });
    HonorCollectionViewCell::registerNib();
    // The edit screen is registered under its class name, not a ScreenNames entry.
    registerType<HonorEditViewController, BaseViewController>("HonorEditViewController",
                                                              "BaseViewController");
    IntimacyLevelView::registerNib();
    IntimacyRelationView::registerNib();
    IntimacyHeaderView::registerNib();
    IntimacyAuditorView::registerNib();
    registerType<IntimacyTipView, UIView>(IntimacyTipScreen::typeName(), "UIView");
    registerType<BonusPointView, UIView>(BonusPointScreen::typeName(), "UIView");
    registerType<IntimacyView, UIView>("IntimacyView", "UIView");
    // The table base is registered before the table screens below that name
    // "BaseTableViewController" as their parent.
    BaseTableViewController::registerTypes();
    registerType<IntimacyViewController, BaseTableViewController>(ScreenNames::intimacy(),
                                                                  "BaseTableViewController");
    SelectionRoleViewController::registerTypes();
    BaseTableViewController::registerTypes();
    registerType<OtherUserHonorViewController, BaseTableViewController>(ScreenNames::otherUserHonor(),
                                                                        "BaseTableViewController");
    registerType<OtherUserIntimacyViewController, BaseTableViewController>(ScreenNames::otherUserIntimacy(),
                                                                           "BaseTableViewController");
    OtherHonorHeaderView::registerNib();
    OtherUserIntimacyHeaderView::registerNib();
    OtherUserHonorCell::registerNib();
    OtherUserIntimacyCell::registerNib();
    ShareBonusCaptureView::registerNib();
    OncePapaView::registerNib();
    BonusView::registerNib();
    // Guarded like UIView: HonourGuideView is registered under the guide screen's type name only
    // if nothing holds that name yet.
    if (!TypeRegistry::contains(HonourGuideScreen::typeName()))
        registerType<HonourGuideView, UIView>(HonourGuideScreen::typeName(), "UIView");
}
