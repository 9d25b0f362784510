#pragma once
#include "platform/geometry/CGRect.h"
#include "platform/ui/UIImage.h"

#include <cstdint>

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
    static UIImage circleImageWithImage(const UIImage& image, CGFloat borderWidth,
                                        const UIColor& borderColor);

    // Writes the picture to the saved-photos album. Exactly one of the two
    // callbacks runs, later and on the main thread, and only when given. They
    // are the image's CompleteBlock and FailBlock, held by the write instead
    // of by the image.
    static void savedPhotosAlbum(const UIImage& image, std::function<void()> completeBlock,
                                 std::function<void()> failBlock);

    // The named picture made stretchable with these caps; none when missing.
    static UIImage StretchImageWithName(const QString& name, std::int64_t leftCapWidth,
                                        std::int64_t topCapHeight);
    // Redrawn at exactly `size` at scale 1.
    static UIImage ReDrawImage(const UIImage& image, CGSize size);
    // Whether the file at `url` (a path or a file URL) holds a GIF picture,
    // judged by its content; false when it cannot be read.
    static bool isGifWithURL(const QString& url);
    // The still picture of the video file at `url`: its album still, or the
    // album's dark placeholder when it has none. The frame is always the
    // first; `seconds` only sets the time scale of the request.
    static UIImage getImageWithVideoURL(const QString& url, double seconds);
    // At scale 1 and the image's size: clipped to the ellipse inset by
    // `inset`, that ellipse stroked red 10 pt wide.
    static UIImage circleImage(const UIImage& image, CGFloat inset);
    static UIImage circleImageWithName(const QString& name, CGFloat borderWidth, const UIColor& borderColor);
    // Three box passes over the pixels with edges extended. Levels outside
    // 0.1...2 count as 0.5; the box is (level x 100, made odd below) pixels.
    static UIImage blurryImage(const UIImage& image, CGFloat blurLevel);
    // The box size in pixels a blur level gives.
    static int blurBoxSize(CGFloat blurLevel);

    // The pixels redrawn upright, in the source's pixel format; an upright
    // image as it is.
    static UIImage ClearOrientation(const UIImage& image);

    // Moves the view layer's anchor point and shifts its centre by the change
    // of its frame's origin, so the view stays where it was; the default
    // form puts the anchor back in the middle.
    static void setAnchorPoint(CGPoint anchorPoint, UIView& view);
    static void setDefaultAnchorPointForView(UIView& view);
};
