/*
 * Builds the container in one pass in viewDidLoad: it sets the title, adopts every child and adds
 * each child's view, then creates the segmented switch and brings segment 0's child to the front.
 * Later switches only reorder sibling views through didClicksegmentedControlAction. frontChild
 * reads that order back from the root view's subviews. updateViewConstraints pins the switch to
 * the top and each child's view below it.
 */
#include "widgets/screens/SegmentedContainerViewController.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/NSTextAttributes.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISegmentedControl.h"
#include "widgets/Palette.h"

SegmentedContainerViewController::SegmentedContainerViewController() = default;
SegmentedContainerViewController::~SegmentedContainerViewController() = default;

void SegmentedContainerViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(containerTitle());
    // The list is fetched once, so both loops see the same children. Every child is adopted before
    // any child view is added.
    const auto children = childrenInAddingOrder();
    for (const auto& child : children)
        if (child) addChildViewController(child);
    // Adding a view loads its screen: every child asks for its data now,
    // whichever segment shows.
    for (const auto& child : children) {
        if (!child) continue;
        view()->addSubview(child->view());
        child->didMoveToParentViewController(this);
    }
    initToolBarView();
    // This requests a constraint pass now that the switch exists; until then, the switch keeps its
    // initial frame.
    setNeedsUpdateConstraints();
}

void SegmentedContainerViewController::initToolBarView() {
    const CGFloat width = UIScreen::mainScreen().bounds().width();
    segmentedControl_ = UISegmentedControl::create(
        segmentTitles(), CGRect(kSwitchInset, kSwitchInset, width - 2 * kSwitchInset, kSwitchHeight));
    segmentedControl_->setTintColor(palette::accent());
    segmentedControl_->setBackgroundColor(palette::background());
    NSTextAttributes normal;
    normal.font = UIFont::systemFontOfSize(kSwitchFontSize);
    normal.foregroundColor = palette::accent();
    segmentedControl_->setTitleTextAttributes(normal, UIControlState::normal);
    NSTextAttributes selected;
    selected.font = UIFont::systemFontOfSize(kSwitchFontSize);
    selected.foregroundColor = palette::background();
    segmentedControl_->setTitleTextAttributes(selected, UIControlState::selected);
    segmentedControl_->addTarget(
        shared_from_this(),
        [this](UIControl& control) {
            // Any control that is not a segmented control is ignored.
            auto* segments = dynamic_cast<UISegmentedControl*>(&control);
            if (segments) didClicksegmentedControlAction(*segments);
        },
        UIControlEvents(UIControlEvent::valueChanged));
    // The action is also called directly after the initial selection, so segment 0's child is in
    // front from the start.
    segmentedControl_->setSelectedSegmentIndex(0);
    view()->addSubview(segmentedControl_);
    didClicksegmentedControlAction(*segmentedControl_);
}

void SegmentedContainerViewController::didClicksegmentedControlAction(UISegmentedControl& control) {
    auto child = childForSegment(control.selectedSegmentIndex());
    // viewIfLoaded is used so that switching never loads a child's view; an unloaded or missing
    // child leaves the order as it is.
    if (!child || !child->isViewLoaded()) return;
    view()->bringSubviewToFront(child->viewIfLoaded().get());
}

std::shared_ptr<UIViewController> SegmentedContainerViewController::frontChild() const {
    auto root = viewIfLoaded();
    if (!root) return nullptr;
    const auto& subviews = root->subviews();
    // Subviews are scanned from the topmost down, and the first one owned by a child wins; the
    // switch belongs to no child and is passed over.
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
        for (const auto& child : childViewControllers())
            if (child->viewIfLoaded() == *it) return child;
    return nullptr;
}

void SegmentedContainerViewController::updateViewConstraints() {
    if (auto root = viewIfLoaded(); root && segmentedControl_) {
        const UIView* rootView = root.get();
        // remakeConstraints replaces the earlier set, so repeated passes do not stack constraints.
        // Each child's view starts 10 points below the switch and fills the rest of the root view.
        segmentedControl_->remakeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(rootView->topAnchor()).offset(kSwitchInset);
            m.left().equalTo(rootView->leftAnchor()).offset(kSwitchInset);
            m.right().equalTo(rootView->rightAnchor()).offset(-kSwitchInset);
            m.height().equalTo(kSwitchHeight);
        });
        const UIView* switchView = segmentedControl_.get();
        for (const auto& child : childViewControllers()) {
            auto childView = child->viewIfLoaded();
            if (!childView) continue;
            childView->remakeConstraints([&](ConstraintMaker& m) {
                m.top().equalTo(switchView->bottomAnchor()).offset(kSwitchInset);
                m.left().right().bottom().equalTo(rootView);
            });
        }
    }
    BaseViewController::updateViewConstraints();
}
