#pragma once

#include <QtCore/QtGlobal>

// A run of UTF-16 units: location and length.
struct NSRange {
    qsizetype location = 0;
    qsizetype length = 0;

    constexpr NSRange() = default;
    constexpr NSRange(qsizetype loc, qsizetype len) : location(loc), length(len) {}

    constexpr qsizetype end() const { return location + length; }
    constexpr bool contains(qsizetype index) const { return index >= location && index < end(); }
    // This range cut to [0, size): a start beyond the end or a negative length
    // gives an empty range there.
    constexpr NSRange clampedTo(qsizetype size) const {
        const qsizetype start = location < 0 ? 0 : (location > size ? size : location);
        qsizetype stop = start;
        if (length > 0) {
            // no overflow for huge lengths: compare against the room left
            stop = location >= 0 && length > size - location ? size : location + length;
        }
        if (stop > size) stop = size;
        if (stop < start) stop = start;
        return {start, stop - start};
    }

    friend constexpr bool operator==(const NSRange&, const NSRange&) = default;
};
