#pragma once
#include "platform/geometry/CGRect.h"
#include "platform/ui/UIImage.h"

#include <functional>

class QString;
class UIColor;
class UIView;

// Image factories used by every screen: colour fills, named pictures scaled
// or resized, snapshots of views, ringed circular avatars, one picture dimmed
// over another, and saving to the photo album.
//
// "Screen scale" results are drawn into a non-opaque context at the main
// screen's scale; "scale 1" results have one pixel per point.
class UIImageExtension {
public:
    // 100 x 100 pt of the colour at screen scale (button and bar backgrounds).
    static UIImage imageWithColor(const UIColor& color);
    // 1 x 1 pt at scale 1: one pixel on any screen, the colour's alpha kept.
    static UIImage Image1PxWithColor(const UIColor& color);

    // The picture of that name from the resources; none when missing.
    static UIImage imageWithName(const QString& name);
    // The named picture made stretchable about its middle: caps of half its
    // width and half its height, truncated to whole points.
    static UIImage resizedImage(const QString& name);
    // The named picture made stretchable with a left cap of width x leftRatio
    // and a top cap of height x topRatio, truncated to whole points; none
    // when missing.
    static UIImage resizableImageWithImageName(const QString& name, double leftRatio = 0.5,
                                               double topRatio = 0.5);

    // Redrawn at size x factor, at screen scale. The factor is single
    // precision, as callers pass it.
    static UIImage scaleImage(const UIImage& image, float scale);
    static UIImage scaleWithImageName(const QString& name, float scale);
    // Stretched to exactly `size` (aspect not kept), at screen scale.
    static UIImage reSizeImage(const UIImage& image, CGSize size);
    static UIImage reSizeWithImageName(const QString& name, CGSize size);

    // The view and its subtree at the view's size and screen scale, also when
    // it is taller than the screen or in no window.
    static UIImage captureView(UIView& view);

    // At scale 1 and the bottom image's size: the bottom image, then the top
    // one over the same rectangle at `alpha` (normal blend).
    static UIImage overlapBottomImage(const UIImage& bottom, const UIImage& top, double alpha);

    // A (w + 2b) x (h + 2b) canvas at screen scale: a circle of diameter
    // w + 2b in the border colour, and the image clipped to the inner circle.
    // The circle follows the width only, so a tall image leaves the lower
    // canvas empty.
    static UIImage circleImageWithImage(const UIImage& image, CGFloat borderWidth, const UIColor& borderColor);

    // Writes the picture to the saved-photos album. Exactly one of the two
    // callbacks runs, later and on the main thread, and only when given.
    static void savedPhotosAlbum(const UIImage& image, std::function<void()> completeBlock,
                                 std::function<void()> failBlock);
};
