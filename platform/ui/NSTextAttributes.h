#pragma once

#include "platform/geometry/CGRect.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"

#include <QtCore/QVariant>

#include <optional>

enum class NSTextAlignment { left, center, right, justified, natural };

enum class NSLineBreakMode {
    byWordWrapping,
    byCharWrapping,
    byClipping,
    byTruncatingHead,
    byTruncatingTail,
    byTruncatingMiddle,
};

enum class NSUnderlineStyle { none, single, thick, double_ };

// How a paragraph's lines are spaced and aligned. A zero minimum or maximum
// line height means no limit.
struct NSParagraphStyle {
    CGFloat lineSpacing = 0;  // added between lines, not after the last
    NSTextAlignment alignment = NSTextAlignment::natural;
    CGFloat minimumLineHeight = 0;
    CGFloat maximumLineHeight = 0;
    NSLineBreakMode lineBreakMode = NSLineBreakMode::byWordWrapping;

    friend bool operator==(const NSParagraphStyle&, const NSParagraphStyle&) = default;
};

struct NSShadow {
    UIColor shadowColor = UIColor::colorWithWhite(0, 1.0 / 3.0);
    CGSize shadowOffset{0, -3};
    CGFloat shadowBlurRadius = 0;

    friend bool operator==(const NSShadow&, const NSShadow&) = default;
};

// An image laid out inline as one character (U+FFFC in the text). It sits on
// the baseline; `bounds` moves and sizes it (a negative y lowers it). With
// empty bounds it takes the image's size in points, the image's pixels divided
// by `scale` when that is set.
struct NSTextAttachment {
    UIImage image;
    CGRect bounds;
    CGFloat scale = 0;

    // The laid-out box relative to the baseline origin, y up.
    CGRect layoutBounds() const;

    friend bool operator==(const NSTextAttachment&, const NSTextAttachment&) = default;
};

// The attributes in force over a run of text. Unset members leave the
// label's defaults (or an earlier run's value) in place.
struct NSTextAttributes {
    std::optional<UIFont> font;
    std::optional<UIColor> foregroundColor;
    std::optional<UIColor> backgroundColor;
    std::optional<NSParagraphStyle> paragraphStyle;
    std::optional<NSUnderlineStyle> underlineStyle;
    std::optional<UIColor> underlineColor;
    std::optional<NSShadow> shadow;
    // A link's payload (any value, often a one-entry map).
    std::optional<QVariant> link;
    std::optional<NSTextAttachment> attachment;

    // Each member set in `over` replaces this one's.
    void merge(const NSTextAttributes& over);
    bool isEmpty() const;

    friend bool operator==(const NSTextAttributes&, const NSTextAttributes&) = default;
};
