#pragma once
#include "platform/ui/UIGestureRecognizer.h"

// A single tap: recognised when the finger lifts within 10 pt of where it
// went down.
class UITapGestureRecognizer : public UIGestureRecognizer {
public:
    static std::shared_ptr<UITapGestureRecognizer> create();
    bool isDiscrete() const override { return true; }
    static constexpr CGFloat allowableMovement = 10;

    void touchesBegan(const UITouches& touches, UIEvent* event) override;
    void touchesMoved(const UITouches& touches, UIEvent* event) override;
    void touchesEnded(const UITouches& touches, UIEvent* event) override;
    void touchesCancelled(const UITouches& touches, UIEvent* event) override;

protected:
    UITapGestureRecognizer() = default;

private:
    CGPoint start_;
};
