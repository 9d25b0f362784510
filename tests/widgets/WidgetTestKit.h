#pragma once

#include "platform/foundation/VirtualTime.h"
#include "platform/geometry/CGRect.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIResponder.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/TestOutput.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

#include <cmath>

// A white 375 x 667 window on the virtual clock, driven like a user would.
class WidgetScreen : public ::testing::Test {
protected:
    void SetUp() override {
        UIKeyboard::reset();
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->setBackgroundColor(UIColor::whiteColor());
        window->makeKeyAndVisible();
        driver.settle();
    }
    void TearDown() override {
        if (auto r = UIResponder::currentFirstResponder()) r->resignFirstResponder();
        UIKeyboard::reset();
    }
    // The window at 2x, saved for a look.
    QImage shoot(const QString& name) {
        driver.settle();
        const QImage image = driver.screenshot();
        saveTestImage(image, name);
        return image;
    }

    VirtualTime time;
    UIDriver driver;
    std::shared_ptr<UIWindow> window;
};

namespace widget_pixels {

inline bool near(QColor a, QColor b, int tolerance = 24) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Pixels of a rectangle in points (the image at `scale`) near a colour.
inline int count(const QImage& image, const CGRect& rect, const UIColor& colour, int tolerance = 24,
                 double scale = 2) {
    const QColor want = colour.toQColor();
    int n = 0;
    const int x0 = std::max(0, int(std::floor(rect.minX() * scale)));
    const int y0 = std::max(0, int(std::floor(rect.minY() * scale)));
    const int x1 = std::min(image.width(), int(std::ceil(rect.maxX() * scale)));
    const int y1 = std::min(image.height(), int(std::ceil(rect.maxY() * scale)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (near(image.pixelColor(x, y), want, tolerance)) ++n;
    return n;
}

// Pixels of the accent's close neighbours in the palette, the badge red and
// the selection red, at a tolerance that takes neither the accent nor its
// edges. A count of the accent at a tolerance of 27 or more takes these
// (and their edges) as accent, so a check of the accent asks this to be 0.
inline int accentNeighbours(const QImage& image, const CGRect& rect, double scale = 2) {
    return count(image, rect, palette::badgeRed(), 6, scale) +
           count(image, rect, palette::selectionRed(), 6, scale);
}

// `colour` covering `share` of a pixel over `ground`: what a veil of that
// alpha, or a line thinner than a pixel, leaves on the screen.
inline UIColor blended(const UIColor& colour, double share, const UIColor& ground = UIColor::whiteColor()) {
    const QColor c = colour.toQColor(), g = ground.toQColor();
    const auto mix = [share](int over, int under) { return (over * share + under * (1 - share)) / 255.0; };
    return UIColor::colorWithRed(mix(c.red(), g.red()), mix(c.green(), g.green()), mix(c.blue(), g.blue()));
}

// The colour at a point (points, at `scale`).
inline QColor at(const QImage& image, CGPoint p, double scale = 2) {
    return image.pixelColor(int(p.x * scale), int(p.y * scale));
}

// Pixels darker than `level` (any channel) in a rectangle: ink of text or lines.
inline int ink(const QImage& image, const CGRect& rect, int level = 160, double scale = 2) {
    int n = 0;
    const int x0 = std::max(0, int(std::floor(rect.minX() * scale)));
    const int y0 = std::max(0, int(std::floor(rect.minY() * scale)));
    const int x1 = std::min(image.width(), int(std::ceil(rect.maxX() * scale)));
    const int y1 = std::min(image.height(), int(std::ceil(rect.maxY() * scale)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::min({c.red(), c.green(), c.blue()}) < level) ++n;
        }
    return n;
}

}  // namespace widget_pixels
