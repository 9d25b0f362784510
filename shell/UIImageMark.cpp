/*
 * Draws watermarks, crops pictures to circles and cuts parts out of pictures or the screen. Both
 * watermark calls draw the base image into a new context of its size and scale, then place the
 * mark with rectWithRect; for a text mark, calWidth first measures the text. A null base image
 * gives an empty image.
 */
#include "shell/UIImageMark.h"

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIGraphicsImageContext.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWindow.h"
#include "widgets/UIImageExtension.h"

#include <algorithm>
#include <cmath>

CGRect UIImageMark::rectWithRect(const CGRect& rect, CGSize size, qint64 direction, CGPoint marginXY) {
    const CGFloat dx = rect.size.width - size.width;
    const CGFloat dy = rect.size.height - size.height;
    CGPoint at;
    // The offsets are into the free space. In a 100 by 80 rect, a 20 by 10 mark lands at (80, 70)
    // with direction 3 and at (40, 35) with direction 4, before the margin is added. A mark larger
    // than the rect gets negative offsets and reaches past the top or left edge.
    switch (direction) {
        case 1:
            at = CGPoint(dx, 0);
            break;
        case 2:
            at = CGPoint(0, dy);
            break;
        case 3:
            at = CGPoint(dx, dy);
            break;
        case 4:
            at = CGPoint(dx / 2, dy / 2);
            break;
        default:
            break;
    }
    return CGRect(at.x + marginXY.x, at.y + marginXY.y, size.width, size.height);
}

CGRect UIImageMark::calWidth(const QString& text, const UIFont& font, qint64 direction, const CGRect& rect,
                             CGPoint marginXY) {
    return rectWithRect(rect, TextMeasure::sizeWithFont(text, font), direction, marginXY);
}

UIImage UIImageMark::waterWithText(const UIImage& image, const QString& text, qint64 direction,
                                   const UIColor& fontColor, CGFloat fontPoint, CGPoint marginXY) {
    if (image.isNull()) return {};
    const CGSize size = image.size();
    UIGraphicsImageContext context(size, false, image.scale());
    context.drawImage(image, CGRect(0, 0, size.width, size.height));
    TextLayout::Params params;
    // calWidth measures the text with this same font, so the position comes from the size the text
    // takes in it.
    params.numberOfLines = 1;
    params.font = UIFont::systemFontOfSize(fontPoint);
    params.textColor = fontColor;
    const TextLayout layout(NSAttributedString(text), params);
    const CGRect place =
        calWidth(text, params.font, direction, CGRect(0, 0, size.width, size.height), marginXY);
    layout.draw(context.painter(), place.origin);
    return context.takeImage();
}

UIImage UIImageMark::waterWithWaterImage(const UIImage& image, const UIImage& waterImage, qint64 direction,
                                         CGSize waterSize, CGPoint marginXY) {
    if (image.isNull()) return {};
    const CGSize size = image.size();
    UIGraphicsImageContext context(size, false, image.scale());
    context.drawImage(image, CGRect(0, 0, size.width, size.height));
    if (!waterImage.isNull()) {
        // Only a size with both sides zero means the mark's own size; a single zero side is used
        // as given. A null mark leaves a plain copy of the image.
        const bool zero = waterSize.width == 0 && waterSize.height == 0;
        const CGSize markSize = zero ? waterImage.size() : waterSize;
        context.drawImage(waterImage,
                          rectWithRect(CGRect(0, 0, size.width, size.height), markSize, direction, marginXY));
    }
    return context.takeImage();
}

CGSize UIImageMark::sizeFromImage(const UIImage& image) {
    const CGFloat side = std::min(image.size().width, image.size().height);
    return CGSize(side, side);
}

UIImage UIImageMark::roundImage(const UIImage& image) {
    const CGSize square = sizeFromImage(image);
    // An image with a zero side has no square to draw into, so it gives an empty image.
    if (image.isNull() || square.width <= 0) return {};
    UIGraphicsImageContext context(square, false, image.scale());
    const CGRect rect(0, 0, square.width, square.height);
    context.clipToEllipse(rect);
    context.drawImage(image, rect);
    return context.takeImage();
}

UIImage UIImageMark::cutScreen() {
    auto window = UIWindow::keyWindow();
    if (!window) return {};
    return UIImageExtension::captureView(*window);
}

UIImage UIImageMark::cutFromView(UIView& view) {
    return UIImageExtension::captureView(view);
}

UIImage UIImageMark::cutWithFrame(const UIImage& image, const CGRect& pixelFrame) {
    if (image.isNull()) return {};
    const QImage shown = image.displayImage();
    const QRectF wanted(pixelFrame.origin.x, pixelFrame.origin.y, pixelFrame.size.width,
                        pixelFrame.size.height);
    // normalized() turns a negative width or height around, toAlignedRect rounds outward to whole
    // pixels, and & keeps only the part on the image. Cutting a 100 by 100 image at (90, 90) with
    // size 20 by 20 gives the 10 by 10 corner.
    const QRect inside = wanted.normalized().toAlignedRect() & shown.rect();
    if (inside.isEmpty()) return {};
    // The cut keeps the source image's scale.
    return UIImage(shown.copy(inside), image.scale());
}
