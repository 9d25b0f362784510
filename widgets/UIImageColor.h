#pragma once
#include "platform/geometry/CGRect.h"
#include "platform/ui/UIImage.h"

class UIColor;

// Colour fills and tints of pictures, at screen scale.
class UIImageColor {
public:
    static UIImage imageFromContextWithColor(const UIColor& color, CGSize size);
    // 1 x 1 pt.
    static UIImage imageFromContextWithColor(const UIColor& color);

    // The picture's rectangle filled with the tint, the picture drawn over it
    // with `mode`, then (unless `mode` already is destination-in) drawn once
    // more with destination-in so its transparent parts stay transparent.
    static UIImage imageWithTintColor(const UIImage& image, const UIColor& tintColor, CGBlendMode mode);
    // A flat silhouette in the tint.
    static UIImage imageWithTintColor(const UIImage& image, const UIColor& tintColor);
    // The tint over the picture's shading (overlay).
    static UIImage imageWithGradientTintColor(const UIImage& image, const UIColor& tintColor);
};
