/*
 * The essence tab's container. It makes both pages on first use, adopts them as children whose
 * views fill its own, and puts a two-segment control in the navigation bar; each change of segment
 * hides one page's view and shows the other's. The initial segment comes from the essence type,
 * which has to be set before the view loads to take effect.
 */
#include "essence/EssenceViewController.h"

#include "essence/EssencePictureListViewController.h"
#include "essence/RoleSpecialViewController.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/NSTextAttributes.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UISegmentedControl.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"

// Built through new because the constructor is protected; the shared owner is required, since
// initTopBarView calls shared_from_this.
std::shared_ptr<EssenceViewController> EssenceViewController::create() {
    return std::shared_ptr<EssenceViewController>(new EssenceViewController());
}

EssenceViewController::EssenceViewController() = default;
EssenceViewController::~EssenceViewController() = default;

std::shared_ptr<BaseViewController> EssenceViewController::essenceListVC() {
    // The list of every published picture: display type 0.
    if (!essenceListVC_) essenceListVC_ = EssencePictureListViewController::create();
    return essenceListVC_;
}

std::shared_ptr<RoleSpecialViewController> EssenceViewController::roleSpecialVC() {
    if (!roleSpecialVC_) roleSpecialVC_ = RoleSpecialViewController::create();
    return roleSpecialVC_;
}

void EssenceViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // The pages' views lie in this view from the start, so the container
    // forwards its appearance to both.
    for (const std::shared_ptr<UIViewController>& page :
         {std::static_pointer_cast<UIViewController>(essenceListVC()),
          std::static_pointer_cast<UIViewController>(roleSpecialVC())}) {
        addChildViewController(page);
        view()->addSubview(page->view());
        page->didMoveToParentViewController(this);
    }
    initTopBarView();
    // Gives both page views their fill constraints now that they are subviews.
    updateViewConstraints();
}

void EssenceViewController::initTopBarView() {
    segmentedControl_ = UISegmentedControl::create({QStringLiteral("精华图"), QStringLiteral("星专题")},
                                                   CGRect(0, 0, 200, 30));
    segmentedControl_->setTintColor(palette::background());
    segmentedControl_->setBackgroundColor(palette::accent());
    NSTextAttributes normal;
    normal.font = textfont::subhead();
    normal.foregroundColor = palette::background();
    segmentedControl_->setTitleTextAttributes(normal, UIControlState::normal);
    NSTextAttributes selected;
    selected.font = textfont::subhead();
    selected.foregroundColor = palette::accent();
    segmentedControl_->setTitleTextAttributes(selected, UIControlState::selected);
    // The segment control holds the container as its target through the shared pointer, so a
    // container not owned by a shared pointer cannot get here.
    segmentedControl_->addTarget(std::static_pointer_cast<EssenceViewController>(shared_from_this()),
                                 &EssenceViewController::didClicksegmentedControlAction,
                                 UIControlEvents(UIControlEvent::valueChanged));
    navigationItem()->setTitleView(segmentedControl_);
    // Any non-zero essence type starts on the second segment: type 2 selects index 1, type 0 index
    // 0.
    segmentedControl_->setSelectedSegmentIndex(essenceType_ != 0 ? 1 : 0);
    // Setting the index from code fires nothing: show the page by hand.
    didClicksegmentedControlAction(*segmentedControl_);
}

void EssenceViewController::didClicksegmentedControlAction(UISegmentedControl& control) {
    const int index = control.selectedSegmentIndex();
    // Any other index, such as -1 with no segment selected, leaves both pages as they are.
    if (index != 0 && index != 1) return;
    essenceListVC()->view()->setHidden(index != 0);
    roleSpecialVC()->view()->setHidden(index != 1);
}

void EssenceViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // Adds both page views again, then remakes their constraints.
    view()->addSubview(essenceListVC()->view());
    view()->addSubview(roleSpecialVC()->view());
    updateViewConstraints();
}

void EssenceViewController::updateViewConstraints() {
    UIView* container = view().get();
    // remakeConstraints replaces each page's earlier constraints, so the repeated calls from
    // viewDidLoad and viewDidAppear never stack.
    for (const auto& page : {essenceListVC()->view(), roleSpecialVC()->view()})
        page->remakeConstraints([&](ConstraintMaker& m) { m.edges().equalTo(container); });
    BaseViewController::updateViewConstraints();
}
