#pragma once
#include "platform/ui/UIColor.h"
#include "platform/ui/UIView.h"

#include <memory>

// One tab of the pager's strip: a white line along the top, a grey hairline
// along the bottom and, when selected, a thick indicator bar across the
// middle 80 % of its width at the bottom. Its background is clear; the tab's
// own content is a subview.
class TabView : public UIView {
public:
    static std::shared_ptr<TabView> create(const CGRect& frame = CGRect());

    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    UIColor indicatorColor() const { return indicatorColor_; }
    void setIndicatorColor(const UIColor& color);

    void drawRect(QPainter& painter) override;

    static constexpr CGFloat indicatorThickness = 5;

protected:
    explicit TabView(const CGRect& frame);

private:
    bool selected_ = false;
    UIColor indicatorColor_;
};
