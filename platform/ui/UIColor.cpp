/*
 * Wraps QColor with clamping constructors, named presets built from them, and readers that treat
 * an invalid QColor as nil. Every preset passes through colorWithRed, so each component is clamped
 * to 0...1 before conversion to float. The readers, getters and equality check for nil first, so a
 * nil colour never reaches QColor's component accessors.
 */
#include "platform/ui/UIColor.h"

#include <algorithm>

namespace {
double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}
}  // namespace

// Out-of-range components are clamped, not rejected; example: red 1.5 and alpha -0.2 become 1 and
// 0.
UIColor UIColor::colorWithRed(double red, double green, double blue, double alpha) {
    return UIColor(QColor::fromRgbF(float(clamp01(red)), float(clamp01(green)), float(clamp01(blue)),
                                    float(clamp01(alpha))));
}

UIColor UIColor::colorWithWhite(double white, double alpha) {
    return colorWithRed(white, white, white, alpha);
}

UIColor UIColor::clearColor() {
    return colorWithWhite(0, 0);
}
UIColor UIColor::blackColor() {
    return colorWithWhite(0);
}
UIColor UIColor::whiteColor() {
    return colorWithWhite(1);
}
UIColor UIColor::lightGrayColor() {
    return colorWithWhite(2.0 / 3.0);
}
UIColor UIColor::darkGrayColor() {
    return colorWithWhite(1.0 / 3.0);
}
UIColor UIColor::grayColor() {
    return colorWithWhite(0.5);
}
UIColor UIColor::redColor() {
    return colorWithRed(1, 0, 0);
}
UIColor UIColor::greenColor() {
    return colorWithRed(0, 1, 0);
}
UIColor UIColor::blueColor() {
    return colorWithRed(0, 0, 1);
}
UIColor UIColor::orangeColor() {
    return colorWithRed(1, 0.5, 0);
}
UIColor UIColor::darkTextColor() {
    return colorWithWhite(0);
}
UIColor UIColor::systemRedColor() {
    return colorWithRed(1, 59 / 255.0, 48 / 255.0);
}
UIColor UIColor::systemBlueColor() {
    return colorWithRed(0, 122 / 255.0, 1);
}
UIColor UIColor::systemGrayColor() {
    return colorWithRed(142 / 255.0, 142 / 255.0, 147 / 255.0);
}
UIColor UIColor::systemLightGrayColor() {
    return lightGrayColor();
}

double UIColor::red() const {
    return isNil() ? 0 : color_.redF();
}
double UIColor::green() const {
    return isNil() ? 0 : color_.greenF();
}
double UIColor::blue() const {
    return isNil() ? 0 : color_.blueF();
}
double UIColor::alpha() const {
    return isNil() ? 0 : color_.alphaF();
}

bool UIColor::getRed(double* red, double* green, double* blue, double* alpha) const {
    if (isNil()) return false;
    if (red) *red = this->red();
    if (green) *green = this->green();
    if (blue) *blue = this->blue();
    if (alpha) *alpha = this->alpha();
    return true;
}

bool UIColor::getWhite(double* white, double* alpha) const {
    if (isNil()) return false;
    // Exact for greys; a plain average of the channels for other colours.
    if (white) *white = (red() + green() + blue()) / 3.0;
    if (alpha) *alpha = this->alpha();
    return true;
}

UIColor UIColor::colorWithAlphaComponent(double alpha) const {
    // A nil colour stays nil rather than gaining an alpha.
    if (isNil()) return {};
    QColor c = color_;
    c.setAlphaF(float(clamp01(alpha)));
    return UIColor(c);
}

bool operator==(const UIColor& a, const UIColor& b) {
    // A nil colour equals only another nil colour.
    if (a.isNil() || b.isNil()) return a.isNil() == b.isNil();
    // Compares 16-bit-per-channel RGBA, so colours held in different Qt colour specs but with the
    // same RGBA compare equal, and float differences finer than that resolution are ignored.
    return a.color_.rgba64() == b.color_.rgba64();
}
