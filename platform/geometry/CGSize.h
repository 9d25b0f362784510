/*
 * A width and height in unrounded points. Either may be negative, as rectangles allow, and both
 * convert to and from QSizeF unchanged.
 */
#pragma once

#include "platform/geometry/CGFloat.h"

#include <QtCore/QSizeF>

class QDebug;

struct CGSize {
    CGFloat width = 0;
    CGFloat height = 0;

    constexpr CGSize() = default;
    constexpr CGSize(CGFloat w, CGFloat h) : width(w), height(h) {}
    /* Explicit, so a QSizeF never silently becomes a CGSize. */
    explicit CGSize(const QSizeF& s) : width(s.width()), height(s.height()) {}

    static constexpr CGSize zero() { return {}; }

    QSizeF toQSizeF() const { return {width, height}; }

    friend constexpr bool operator==(const CGSize&, const CGSize&) = default;
};

QDebug operator<<(QDebug dbg, const CGSize& s);
