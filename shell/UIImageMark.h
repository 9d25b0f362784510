#pragma once
#include "platform/geometry/CGRect.h"
#include "platform/ui/UIImage.h"

class UIColor;
class UIFont;
class UIView;

// Watermarks, round crops and cuts of pictures. A mark is placed by a
// direction in the free space (image minus mark): 1 top right, 2 bottom left,
// 3 bottom right, 4 centre, anything else top left; the margin is then added.
class UIImageMark {
public:
    // The image with the text over it in the system font of that size.
    static UIImage waterWithText(const UIImage& image, const QString& text, qint64 direction,
                                 const UIColor& fontColor, CGFloat fontPoint, CGPoint marginXY);
    // The image with a second one over it at waterSize (its own size when zero).
    static UIImage waterWithWaterImage(const UIImage& image, const UIImage& waterImage, qint64 direction,
                                       CGSize waterSize, CGPoint marginXY);
    // Where a text in that font goes inside `rect`.
    static CGRect calWidth(const QString& text, const UIFont& font, qint64 direction, const CGRect& rect,
                           CGPoint marginXY);
    // Where a mark of `size` goes inside `rect`.
    static CGRect rectWithRect(const CGRect& rect, CGSize size, qint64 direction, CGPoint marginXY);

    // The whole image squeezed into a square of its shorter side and clipped
    // to the circle inside it.
    static UIImage roundImage(const UIImage& image);
    // That square.
    static CGSize sizeFromImage(const UIImage& image);
    // Pictures of the key window or a view at the screen's scale.
    static UIImage cutScreen();
    static UIImage cutFromView(UIView& view);
    // The part inside a rectangle in the image's pixels, cut to the image;
    // none when nothing of it lies on the image.
    static UIImage cutWithFrame(const UIImage& image, const CGRect& pixelFrame);
};
