#pragma once
#include "platform/geometry/CGFloat.h"
#include "platform/ui/UIColor.h"

class UIView;

// The drawing look of a view that lives on its layer: rounded corners, the
// mask to them, and a border drawn inside the bounds above the content. Each
// view owns one; setters invalidate the view.
class CALayer {
public:
    explicit CALayer(UIView& view) : view_(view) {}
    CALayer(const CALayer&) = delete;
    CALayer& operator=(const CALayer&) = delete;

    CGFloat cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(CGFloat r);
    // The same switch as UIView::clipsToBounds.
    bool masksToBounds() const;
    void setMasksToBounds(bool m);
    CGFloat borderWidth() const { return borderWidth_; }
    void setBorderWidth(CGFloat w);
    UIColor borderColor() const { return borderColor_; }  // black by default
    void setBorderColor(const UIColor& c);

    UIView& view() const { return view_; }

private:
    UIView& view_;
    CGFloat cornerRadius_ = 0;
    CGFloat borderWidth_ = 0;
    UIColor borderColor_ = UIColor::blackColor();
};
