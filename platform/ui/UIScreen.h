#pragma once
#include "platform/geometry/CGRect.h"

// The device screen: 375 x 667 points at scale 2 unless a test or the host
// sets otherwise.
class UIScreen {
public:
    static UIScreen& mainScreen();

    CGRect bounds() const { return CGRect(0, 0, size_.width, size_.height); }
    CGFloat scale() const { return scale_; }
    // Pixels: bounds times scale.
    CGRect nativeBounds() const { return CGRect(0, 0, size_.width * scale_, size_.height * scale_); }

    void setSize(CGSize size);
    void setScale(CGFloat scale);  // values <= 0 are ignored
    // 375 x 667 at 2.
    void resetToDefault();

private:
    UIScreen() = default;
    CGSize size_{375, 667};
    CGFloat scale_ = 2;
};
