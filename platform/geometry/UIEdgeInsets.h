#pragma once

#include "platform/geometry/CGRect.h"

#include <QtCore/QMarginsF>

class QDebug;

struct UIEdgeInsets {
    CGFloat top = 0;
    CGFloat left = 0;
    CGFloat bottom = 0;
    CGFloat right = 0;

    constexpr UIEdgeInsets() = default;
    constexpr UIEdgeInsets(CGFloat t, CGFloat l, CGFloat b, CGFloat r)
        : top(t), left(l), bottom(b), right(r) {}

    static constexpr UIEdgeInsets zero() { return {}; }

    // rect moved in by the insets: plain arithmetic, so insets wider than the
    // rectangle give a negative size, as on the phone.
    constexpr CGRect insetRect(const CGRect& rect) const {
        return {rect.origin.x + left, rect.origin.y + top, rect.size.width - (left + right),
                rect.size.height - (top + bottom)};
    }

    QMarginsF toQMarginsF() const { return {left, top, right, bottom}; }

    friend constexpr bool operator==(const UIEdgeInsets&, const UIEdgeInsets&) = default;
};

QDebug operator<<(QDebug dbg, const UIEdgeInsets& i);
