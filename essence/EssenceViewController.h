#pragma once
#include "shell/bases/BaseViewController.h"

class RoleSpecialViewController;
class UISegmentedControl;

// The essence tab: a segment in the bar switches between the picture list
// and the role-special placeholder. Both pages are child screens whose views
// fill the screen; the switch only shows one and hides the other.
class EssenceViewController : public BaseViewController {
public:
    static std::shared_ptr<EssenceViewController> create();
    ~EssenceViewController() override;

    // Made on first use.
    std::shared_ptr<BaseViewController> essenceListVC();
    std::shared_ptr<RoleSpecialViewController> roleSpecialVC();
    quint64 essenceType() const { return essenceType_; }
    void setEssenceType(quint64 type) { essenceType_ = type; }
    UISegmentedControl* segmentedControl() const { return segmentedControl_.get(); }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void updateViewConstraints() override;
    void initTopBarView();
    void didClicksegmentedControlAction(UISegmentedControl& control);

protected:
    EssenceViewController();

private:
    std::shared_ptr<BaseViewController> essenceListVC_;
    std::shared_ptr<RoleSpecialViewController> roleSpecialVC_;
    std::shared_ptr<UISegmentedControl> segmentedControl_;
    quint64 essenceType_ = 0;
};
