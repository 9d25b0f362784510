#pragma once
#include <QtGui/QColor>

// A colour as the screens name it, over QColor. A default-constructed colour
// is "no colour" (nil): a view without a background colour draws none.
// Equality compares RGBA; two nil colours are equal.
class UIColor {
public:
    UIColor() = default;
    explicit UIColor(const QColor& c) : color_(c) {}

    // Components 0...1.
    static UIColor colorWithRed(double red, double green, double blue, double alpha = 1);
    static UIColor colorWithWhite(double white, double alpha = 1);

    static UIColor clearColor();
    static UIColor blackColor();
    static UIColor whiteColor();
    static UIColor lightGrayColor();  // white 2/3
    static UIColor darkGrayColor();   // white 1/3
    static UIColor grayColor();       // white 0.5
    static UIColor redColor();
    static UIColor greenColor();
    static UIColor blueColor();
    static UIColor orangeColor();
    static UIColor darkTextColor();
    static UIColor systemRedColor();
    static UIColor systemBlueColor();
    static UIColor systemGrayColor();
    static UIColor systemLightGrayColor();  // the light grey of system texts

    bool isNil() const { return !color_.isValid(); }
    // Components of a nil colour read as 0.
    double red() const;
    double green() const;
    double blue() const;
    double alpha() const;
    // false for nil; out-pointers may be null.
    bool getRed(double* red, double* green, double* blue, double* alpha) const;
    bool getWhite(double* white, double* alpha) const;

    UIColor colorWithAlphaComponent(double alpha) const;
    QColor toQColor() const { return color_; }

    friend bool operator==(const UIColor& a, const UIColor& b);
    friend bool operator!=(const UIColor& a, const UIColor& b) { return !(a == b); }

private:
    QColor color_;
};
