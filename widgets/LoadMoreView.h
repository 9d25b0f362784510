#pragma once

#include "platform/ui/UIControl.h"

class UILabel;

// A tappable strip with one centred label; callers set the label's text and
// font and add their own actions to the control.
class LoadMoreView : public UIControl {
public:
    static std::shared_ptr<LoadMoreView> create(const CGRect& frame = CGRect());

    UILabel* tipLabel() const { return tipLabel_.get(); }

protected:
    explicit LoadMoreView(const CGRect& frame);

private:
    std::shared_ptr<UILabel> tipLabel_;
};
