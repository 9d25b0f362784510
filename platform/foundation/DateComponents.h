#pragma once

#include <optional>

class QDebug;

// Calendar fields of a date, or amounts of them for arithmetic. An empty field
// is "not given" (not asked for, not set), which is different from 0.
// month is 1-12; weekday is 1 (Sunday) to 7 (Saturday); weekdayOrdinal is the
// n-th such weekday of the month (the 2nd Tuesday gives 2).
struct DateComponents {
    std::optional<int> year = {};
    std::optional<int> month = {};
    std::optional<int> day = {};
    std::optional<int> hour = {};
    std::optional<int> minute = {};
    std::optional<int> second = {};
    std::optional<int> weekOfYear = {};
    std::optional<int> weekday = {};
    std::optional<int> weekdayOrdinal = {};

    friend bool operator==(const DateComponents&, const DateComponents&) = default;
};

QDebug operator<<(QDebug dbg, const DateComponents& c);
