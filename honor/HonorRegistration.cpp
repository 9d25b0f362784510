#include "honor/HonorRegistration.h"

#include "honor/BonusPointView.h"
#include "honor/BonusView.h"
#include "honor/HonorCollectionViewCell.h"
#include "honor/HonorEditViewController.h"
#include "honor/HonorView.h"
#include "honor/HonourGuideView.h"
#include "honor/IntimacyAuditorView.h"
#include "honor/IntimacyHeaderView.h"
#include "honor/IntimacyLevelView.h"
#include "honor/IntimacyRelationView.h"
#include "honor/OncePapaView.h"
#include "honor/OtherHonorHeaderView.h"
#include "honor/OtherUserHonorCell.h"
#include "honor/OtherUserHonorViewController.h"
#include "honor/OtherUserIntimacyCell.h"
#include "honor/OtherUserIntimacyHeaderView.h"
#include "honor/OtherUserIntimacyViewController.h"
#include "honor/IntimacyTipView.h"
#include "honor/IntimacyView.h"
#include "honor/IntimacyViewController.h"
#include "honor/HonorViewController.h"
#include "honor/SelectionRoleViewController.h"
#include "honor/ShareBonusCaptureView.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UINib.h"
#include "shell/BonusPointScreen.h"
#include "shell/HonourGuideScreen.h"
#include "shell/IntimacyTipScreen.h"
#include "shell/ScreenNames.h"

void registerHonorTypes() {
    BaseViewController::registerTypes();
    registerType<HonorViewController, BaseViewController>(ScreenNames::honor(), "BaseViewController");
    if (!TypeRegistry::contains(QStringLiteral("UIView"))) registerType<UIView, UIView>("UIView", "UIView");
    registerType<HonorCard, UIView>("HonorCard", "UIView");
    registerType<HonorView, HonorCard>("HonorView", "HonorCard");
    UINib::registerNib(HonorCard::nibName(),
                       [] { return std::vector<std::shared_ptr<UIView>>{HonorView::create()}; });
    HonorCollectionViewCell::registerNib();
    registerType<HonorEditViewController, BaseViewController>("HonorEditViewController", "BaseViewController");
    IntimacyLevelView::registerNib();
    IntimacyRelationView::registerNib();
    IntimacyHeaderView::registerNib();
    IntimacyAuditorView::registerNib();
    registerType<IntimacyTipView, UIView>(IntimacyTipScreen::typeName(), "UIView");
    registerType<BonusPointView, UIView>(BonusPointScreen::typeName(), "UIView");
    registerType<IntimacyView, UIView>("IntimacyView", "UIView");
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
    if (!TypeRegistry::contains(HonourGuideScreen::typeName()))
        registerType<HonourGuideView, UIView>(HonourGuideScreen::typeName(), "UIView");
}
