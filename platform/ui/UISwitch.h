#pragma once
#include "platform/ui/UIControl.h"

// An on/off switch, 51 x 31. A user's tap flips it and sends value-changed,
// then touch-up-inside; setOn from code sends nothing.
class UISwitch : public UIControl {
public:
    static std::shared_ptr<UISwitch> create(const CGRect& frame = CGRect());

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);

    UIColor onTintColor() const { return onTint_; }
    void setOnTintColor(const UIColor& color);
    UIColor thumbTintColor() const { return thumbTint_; }
    void setThumbTintColor(const UIColor& color);

    static constexpr CGSize defaultSize{51, 31};
    CGSize sizeThatFits(CGSize) const override { return defaultSize; }
    void drawRect(QPainter& painter) override;
    void endTrackingWithTouch(UITouch& touch, UIEvent* event) override;

protected:
    explicit UISwitch(const CGRect& frame);

private:
    bool on_ = false;
    UIColor onTint_ = UIColor::colorWithRed(76 / 255.0, 217 / 255.0, 100 / 255.0);
    UIColor thumbTint_ = UIColor::whiteColor();
};
