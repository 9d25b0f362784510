#pragma once

#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

// Drawing into a new bitmap, in points: begin with a size, an opaque flag and
// a scale (0 = the screen's), draw, then take the image.
//
//   UIGraphicsImageContext ctx(CGSize(40, 40), false, 0);
//   ctx.fillEllipse(CGRect(0, 0, 40, 40), UIColor::whiteColor());
//   UIImage ring = ctx.image();
//
// The painter is reachable for anything the helpers do not cover; its state
// (clip, blend mode, alpha) is saved and restored by saveGState/restoreGState.
class UIGraphicsImageContext {
public:
    UIGraphicsImageContext(CGSize size, bool opaque, CGFloat scale);
    ~UIGraphicsImageContext();
    UIGraphicsImageContext(const UIGraphicsImageContext&) = delete;
    UIGraphicsImageContext& operator=(const UIGraphicsImageContext&) = delete;

    CGSize size() const { return size_; }
    CGFloat scale() const { return scale_; }
    QPainter& painter() { return painter_; }

    void setBlendMode(CGBlendMode mode);
    void setAlpha(CGFloat alpha);
    // Edge smoothing (on by default). Off, shapes and pictures keep hard edges
    // and a scaled picture is drawn several times faster.
    void setShouldAntialias(bool antialias);
    void saveGState();
    void restoreGState();

    void fillRect(const CGRect& rect, const UIColor& color);
    void fillEllipse(const CGRect& rect, const UIColor& color);
    // The stroke is centred on the ellipse's edge, as the phone strokes paths.
    void strokeEllipse(const CGRect& rect, const UIColor& color, CGFloat lineWidth);
    void clipToEllipse(const CGRect& rect);
    void clipToRect(const CGRect& rect);
    // Scaled to the rectangle (a resizable image stretches its middle).
    void drawImage(const UIImage& image, const CGRect& rect, CGFloat alpha = 1);
    void drawImage(const UIImage& image, CGPoint point, CGFloat alpha = 1);

    // What has been drawn so far, at the context's scale.
    UIImage image();
    // The picture drawn, without a copy: the context draws nothing after it.
    UIImage takeImage();

private:
    CGSize size_;
    CGFloat scale_;
    QImage bitmap_;
    QPainter painter_;
};
