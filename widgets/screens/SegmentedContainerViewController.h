#pragma once
#include "shell/bases/BaseViewController.h"

#include <QtCore/QStringList>

#include <memory>
#include <vector>

class UISegmentedControl;

// A screen that stacks several child screens in one area under a segmented
// switch. Every child is added (and so loaded, and starts its own first
// request) when the container's view loads; a switch only brings the chosen
// child's view to the front, so nothing reloads or resets. Children are told
// of appearances, and only the container's navigation item is on view.
//
// A subclass names its title, its segments, the order its children are
// added in, and the child each segment shows.
class SegmentedContainerViewController : public BaseViewController {
public:
    ~SegmentedContainerViewController() override;

    static constexpr CGFloat kSwitchInset = 10;
    static constexpr CGFloat kSwitchHeight = 25;
    static constexpr CGFloat kSwitchFontSize = 16;

    std::shared_ptr<UISegmentedControl> segmentedControl() const { return segmentedControl_; }

    void viewDidLoad() override;
    void updateViewConstraints() override;

    void initToolBarView();
    // Brings the selected segment's child to the front; other indices do nothing.
    void didClicksegmentedControlAction(UISegmentedControl& control);

    // The child whose view is on top now (null before the view loads).
    std::shared_ptr<UIViewController> frontChild() const;

protected:
    SegmentedContainerViewController();

    virtual QString containerTitle() const = 0;
    virtual QStringList segmentTitles() const = 0;
    // Every child, in the order they and their views are added.
    virtual std::vector<std::shared_ptr<UIViewController>> childrenInAddingOrder() = 0;
    // The child a segment shows; null for an index without one.
    virtual std::shared_ptr<UIViewController> childForSegment(int index) = 0;

private:
    std::shared_ptr<UISegmentedControl> segmentedControl_;
};
