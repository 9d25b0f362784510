#pragma once

#include "platform/geometry/CGRect.h"
#include "platform/geometry/UIEdgeInsets.h"

#include <QtCore/QByteArray>
#include <QtGui/QImage>

class QPainter;

// How the stored bitmap is turned to be shown (the platform's eight, in its
// order). The mirrored ones flip the bitmap left to right, then turn it.
enum class UIImageOrientation {
    up,
    down,
    left,
    right,
    upMirrored,
    downMirrored,
    leftMirrored,
    rightMirrored
};

// How bars draw an image: automatic and template take the bar's tint,
// original keeps the image's own colours.
enum class UIImageRenderingMode { automatic, alwaysOriginal, alwaysTemplate };

// How an image is drawn over what is already there.
enum class CGBlendMode { normal, copy, destinationIn, overlay, multiply, sourceAtop };

// A bitmap with a scale: its size in points is its pixels divided by the
// scale. A default-made image is none (isNull). Copies share the pixels.
//
// A resizable image keeps its caps (in points) and stretches only the middle
// when drawn larger. The orientation "right" shows the bitmap a quarter turn
// clockwise, "left" anticlockwise, "down" upside down; with the two quarter
// turns (mirrored or not) width and height swap.
class UIImage {
public:
    UIImage() = default;
    explicit UIImage(const QImage& image, CGFloat scale = 1,
                     UIImageOrientation orientation = UIImageOrientation::up);

    // A resource of the bundle ("icon", "icon.png", "Pullwick.bundle/arrow.png",
    // CJK and hyphenated names too). Without an extension ".png" is meant. The
    // variant for the screen's scale ("@2x") is preferred, then larger ones,
    // then the plain file, then smaller ones. Invalid or missing: none.
    static UIImage imageNamed(const QString& name);
    // Decodes PNG or JPEG; none for anything else.
    static UIImage imageWithData(const QByteArray& data, CGFloat scale = 1);
    static UIImage imageWithContentsOfFile(const QString& path);
    // A plain colour image (pixel helpers build on it).
    static UIImage imageWithColor(const QColor& color, CGSize size = {1, 1}, CGFloat scale = 1);

    bool isNull() const { return image_.isNull(); }
    explicit operator bool() const { return !isNull(); }

    CGSize size() const;
    CGFloat scale() const { return scale_; }
    UIImageOrientation imageOrientation() const { return orientation_; }
    // The stored bitmap, as decoded (not turned by the orientation).
    const QImage& cgImage() const { return image_; }
    // The bitmap as it is shown (turned by the orientation).
    QImage displayImage() const;

    // The same pixels shown with another orientation or scale.
    UIImage imageWithOrientation(UIImageOrientation orientation) const;
    UIImage imageWithScale(CGFloat scale) const;
    // The same pixels marked for how bars draw them.
    UIImage imageWithRenderingMode(UIImageRenderingMode mode) const;
    UIImageRenderingMode renderingMode() const { return renderingMode_; }

    // Caps in points; the middle stretches.
    UIImage resizableImageWithCapInsets(const UIEdgeInsets& capInsets) const;
    // The classic form: the right cap is width - left - 1, the bottom one
    // height - top - 1 (a one-point stretchable middle). 0 means no cap.
    UIImage stretchableImage(int leftCapWidth, int topCapHeight) const;
    UIEdgeInsets capInsets() const { return capInsets_; }
    bool isResizable() const { return resizable_; }

    // The part inside a rectangle in points (clamped to the image); none when
    // nothing is left.
    UIImage cropped(const CGRect& rect) const;

    // PNG bytes of the shown bitmap; empty for none.
    QByteArray pngData() const;
    QByteArray jpegData(double quality) const;

    // Drawing through a painter in points. A resizable image stretches its
    // middle, others scale to the rectangle.
    void drawInRect(QPainter& painter, const CGRect& rect, CGFloat alpha = 1,
                    CGBlendMode mode = CGBlendMode::normal) const;
    void drawAtPoint(QPainter& painter, CGPoint point, CGFloat alpha = 1) const;

    // Same pixels (shared), scale, orientation and caps.
    friend bool operator==(const UIImage& a, const UIImage& b);

private:
    QImage image_;
    CGFloat scale_ = 1;
    UIImageOrientation orientation_ = UIImageOrientation::up;
    UIEdgeInsets capInsets_;
    bool resizable_ = false;
    UIImageRenderingMode renderingMode_ = UIImageRenderingMode::automatic;
};

namespace UIGraphics {
// Sets the painter's composition mode for a blend mode.
void setBlendMode(QPainter& painter, CGBlendMode mode);
// The main screen's scale (points to pixels).
CGFloat screenScale();
}  // namespace UIGraphics
