/*
 * Makes solid-colour pictures and tinted copies of pictures by drawing into an image context at
 * scale 0, which is screen scale. Tinting fills the picture's rectangle with the colour, then
 * draws the picture over it in a blend mode, then masks the result to the picture's shape.
 */
#include "widgets/UIImageColor.h"

#include "platform/ui/UIColor.h"
#include "platform/ui/UIGraphicsImageContext.h"

UIImage UIImageColor::imageFromContextWithColor(const UIColor& color, CGSize size) {
    UIGraphicsImageContext context(size, false, 0);
    context.fillRect(CGRect(0, 0, size.width, size.height), color);
    return context.takeImage();
}

UIImage UIImageColor::imageFromContextWithColor(const UIColor& color) {
    return imageFromContextWithColor(color, CGSize(1, 1));
}

UIImage UIImageColor::imageWithTintColor(const UIImage& image, const UIColor& tintColor, CGBlendMode mode) {
    // A null picture gives an empty one before any context is made.
    if (image.isNull()) return {};
    const CGSize size = image.size();
    const CGRect rect(0, 0, size.width, size.height);
    UIGraphicsImageContext context(size, false, 0);
    context.fillRect(rect, tintColor);
    context.setBlendMode(mode);
    context.drawImage(image, rect, 1);
    // A destination-in draw already keeps the tint only where the picture is opaque, giving the
    // silhouette. Any other mode paints the whole rectangle, so a second destination-in pass cuts
    // it back to the picture's outline.
    if (mode != CGBlendMode::destinationIn) {
        context.setBlendMode(CGBlendMode::destinationIn);
        context.drawImage(image, rect, 1);
    }
    return context.takeImage();
}

UIImage UIImageColor::imageWithTintColor(const UIImage& image, const UIColor& tintColor) {
    return imageWithTintColor(image, tintColor, CGBlendMode::destinationIn);
}

UIImage UIImageColor::imageWithGradientTintColor(const UIImage& image, const UIColor& tintColor) {
    return imageWithTintColor(image, tintColor, CGBlendMode::overlay);
}
