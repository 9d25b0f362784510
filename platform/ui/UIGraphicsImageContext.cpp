/*
 * Renders into an offscreen QImage through a QPainter that the constructor starts and scales, so
 * every helper takes coordinates in points. The helpers forward to that painter, skipping nil
 * colours and non-positive stroke widths. Clip, opacity and composition mode persist between calls
 * until restoreGState undoes them. image() copies the bitmap and leaves drawing possible, while
 * takeImage() ends the painter and hands the bitmap over, leaving the context empty.
 */
#include "platform/ui/UIGraphicsImageContext.h"

#include <QtGui/QPainterPath>

#include <cmath>
#include <utility>

UIGraphicsImageContext::UIGraphicsImageContext(CGSize size, bool opaque, CGFloat scale)
    : size_(CGSize(qMax(0.0, size.width), qMax(0.0, size.height))),
      scale_(scale > 0 ? scale : UIGraphics::screenScale()) {
    // The pixel size rounds up so a fractional point size still fits, and the tiny subtraction
    // keeps a product that lands a hair above a whole number from gaining a pixel. It is at least
    // 1 so a zero size still gives a valid bitmap: 10.2 points at scale 2 gives ceil(20.4) = 21
    // pixels.
    const int w = qMax(1, int(std::ceil(size_.width * scale_ - 1e-9)));
    const int h = qMax(1, int(std::ceil(size_.height * scale_ - 1e-9)));
    bitmap_ = QImage(w, h, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    // A new QImage's contents are undefined, so it is filled first: black when opaque, since RGB32
    // has no alpha, and transparent otherwise.
    bitmap_.fill(opaque ? Qt::black : Qt::transparent);
    painter_.begin(&bitmap_);
    painter_.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                            QPainter::TextAntialiasing);
    // Scaling once after begin turns every later coordinate into points, so a 40-point rect at
    // scale 3 covers 120 pixels.
    painter_.scale(scale_, scale_);
}

UIGraphicsImageContext::~UIGraphicsImageContext() {
    // takeImage may already have ended the painter, so it is ended here only if still active.
    if (painter_.isActive()) painter_.end();
}

void UIGraphicsImageContext::setBlendMode(CGBlendMode mode) {
    UIGraphics::setBlendMode(painter_, mode);
}

void UIGraphicsImageContext::setAlpha(CGFloat alpha) {
    // Opacity is clamped to 0...1, and drawImage later multiplies its own alpha into it.
    painter_.setOpacity(qBound<CGFloat>(0, alpha, 1));
}

void UIGraphicsImageContext::setShouldAntialias(bool antialias) {
    painter_.setRenderHint(QPainter::Antialiasing, antialias);
}

void UIGraphicsImageContext::saveGState() {
    painter_.save();
}

void UIGraphicsImageContext::restoreGState() {
    painter_.restore();
}

void UIGraphicsImageContext::fillRect(const CGRect& rect, const UIColor& color) {
    if (color.isNil()) return;
    painter_.fillRect(rect.toQRectF(), color.toQColor());
}

void UIGraphicsImageContext::fillEllipse(const CGRect& rect, const UIColor& color) {
    if (color.isNil()) return;
    QPainterPath path;
    path.addEllipse(rect.toQRectF());
    painter_.fillPath(path, color.toQColor());
}

void UIGraphicsImageContext::strokeEllipse(const CGRect& rect, const UIColor& color, CGFloat lineWidth) {
    // A save/restore pair around the pen and brush keeps them from leaking into later drawing.
    if (color.isNil() || lineWidth <= 0) return;
    painter_.save();
    painter_.setPen(QPen(color.toQColor(), lineWidth));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawEllipse(rect.toQRectF());
    painter_.restore();
}

void UIGraphicsImageContext::clipToEllipse(const CGRect& rect) {
    QPainterPath path;
    path.addEllipse(rect.toQRectF());
    // The first clip replaces none and later ones intersect, so clips only shrink until a
    // restoreGState.
    painter_.setClipPath(path, painter_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void UIGraphicsImageContext::clipToRect(const CGRect& rect) {
    painter_.setClipRect(rect.toQRectF(), painter_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void UIGraphicsImageContext::drawImage(const UIImage& image, const CGRect& rect, CGFloat alpha) {
    if (image.isNull()) return;
    // Keep the context's blend mode: drawInRect would reset it to normal.
    const auto mode = painter_.compositionMode();
    painter_.save();
    // The image's alpha multiplies the context's opacity, so setAlpha(0.5) followed by drawImage
    // with alpha 0.5 draws at 0.25.
    painter_.setOpacity(painter_.opacity() * qBound<CGFloat>(0, alpha, 1));
    painter_.setCompositionMode(mode);
    if (image.isResizable()) {
        // Alpha 1 here because the opacity is already on the painter, and normal so drawInRect
        // keeps the composition mode set above.
        image.drawInRect(painter_, rect, 1, CGBlendMode::normal);
    } else {
        const QImage shown = image.displayImage();
        painter_.drawImage(rect.toQRectF(), shown, QRectF(shown.rect()));
    }
    painter_.restore();
}

void UIGraphicsImageContext::drawImage(const UIImage& image, CGPoint point, CGFloat alpha) {
    drawImage(image, CGRect(point, image.size()), alpha);
}

UIImage UIGraphicsImageContext::takeImage() {
    if (painter_.isActive()) painter_.end();
    // The painter must end before the bitmap leaves, and std::exchange leaves bitmap_ null, so a
    // later image() returns none.
    return UIImage(std::exchange(bitmap_, QImage()), scale_);
}

UIImage UIGraphicsImageContext::image() {
    // A copy, so further drawing does not change an image already taken.
    return UIImage(bitmap_.copy(), scale_);
}
