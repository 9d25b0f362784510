#pragma once

#include "platform/geometry/CGFloat.h"

#include <QtGui/QFont>

#include <optional>

class QPaintDevice;

// A font at a size in points. One point is one logical pixel: fonts are
// resolved against a fixed 72 dpi device, never the screen's, so metrics and
// widths are the same on every machine.
//
// The system font is the CJK family "WenQuanYi Micro Hei", loaded from its
// file with hinting off. That family ships no bold face; the bold system font
// is the regular face emboldened while rasterising, which keeps every advance
// of the regular face: a bold text measures exactly like the plain one, only
// its strokes are heavier.
class UIFont {
public:
    static UIFont systemFontOfSize(CGFloat size);
    static UIFont boldSystemFontOfSize(CGFloat size);
    // A family that is installed (or the system family), at a size. A
    // "-Bold" suffix asks for the bold variant. Unknown names give none.
    static std::optional<UIFont> fontWithName(const QString& name, CGFloat size);

    static QString systemFontFamily();
    // Loads the system family once; false when its file is missing (text then
    // falls back to whatever family Qt picks, with a warning in the log).
    static bool loadSystemFont();
    // The 72 dpi device every font is measured and laid out against.
    static QPaintDevice* metricsDevice();

    UIFont fontWithSize(CGFloat size) const;

    QString familyName() const { return font_.family(); }
    // The family, with "-Bold" for the bold variant.
    QString fontName() const;
    CGFloat pointSize() const { return font_.pointSizeF(); }
    bool isBold() const { return font_.bold(); }

    // Unrounded metrics in points. The descender is negative, as the phone
    // reports it; lineHeight = ascender - descender + leading.
    CGFloat ascender() const;
    CGFloat descender() const;
    CGFloat leading() const;
    CGFloat lineHeight() const;
    CGFloat capHeight() const;
    CGFloat xHeight() const;

    const QFont& qfont() const { return font_; }

    friend bool operator==(const UIFont& a, const UIFont& b) { return a.font_ == b.font_; }

private:
    UIFont(const QString& family, CGFloat size, bool bold);
    QFont font_;
};
