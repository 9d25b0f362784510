/*
 * Reads a drawn screen in points: each check turns its rect or point into pixels by scaleOf, the
 * image's width over the main screen's width, then samples the image. countNear counts the pixels
 * matching a colour on every channel, shareNear divides that count by the rect's scaled area, and
 * accentNeighbours hands the same scale to widget_pixels.
 */
#include "tests/app/support/ImageRegions.h"

#include "platform/ui/UIScreen.h"
#include "tests/widgets/WidgetTestKit.h"

#include <QtGui/QColor>
#include <QtGui/QImage>

#include <cstdlib>

namespace image_regions {

QColor veiled(const QColor& colour, double coverAlpha) {
    // Each channel keeps 1 - coverAlpha of itself, truncated: a cover of 0.4 turns red 200 into
    // 120; the colour's own alpha is not carried over.
    const double keep = 1 - coverAlpha;
    return QColor(int(colour.red() * keep), int(colour.green() * keep), int(colour.blue() * keep));
}

double scaleOf(const QImage& image) {
    const CGFloat width = UIScreen::mainScreen().bounds().size.width;
    // A screen of no width falls back to 1, so points are read as pixels.
    return width > 0 ? image.width() / width : 1.0;
}

namespace {

bool regionColourNear(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace

int countNear(const QImage& image, const CGRect& rect, const QColor& colour, int tolerance) {
    const double s = scaleOf(image);
    // Corners are truncated and clamped to the image: at scale 2 a rect at x 10, 5 wide, covers
    // pixel columns 20 to 29, and a rect off the image counts 0.
    const int x0 = std::max(0, int(rect.origin.x * s)), y0 = std::max(0, int(rect.origin.y * s));
    const int x1 = std::min(image.width(), int((rect.origin.x + rect.width()) * s));
    const int y1 = std::min(image.height(), int((rect.origin.y + rect.height()) * s));
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (regionColourNear(image.pixelColor(x, y), colour, tolerance)) ++n;
    return n;
}

double shareNear(const QImage& image, const CGRect& rect, const QColor& colour, int tolerance) {
    const double s = scaleOf(image);
    const double area = rect.width() * s * rect.height() * s;
    // The area is the unclamped rect's, so a rect partly off the image gives a smaller share than
    // the part inside would.
    return area > 0 ? countNear(image, rect, colour, tolerance) / area : 0;
}

QColor pixelAt(const QImage& image, CGFloat x, CGFloat y) {
    const double s = scaleOf(image);
    return image.pixelColor(int(x * s), int(y * s));
}

int accentNeighbours(const QImage& image, const CGRect& rect) {
    return widget_pixels::accentNeighbours(image, rect, scaleOf(image));
}

}  // namespace image_regions
