/*
 * Converts a boxed Number to an integer, a real or text, and compares two of them, each by
 * switching on which of the three kinds it holds.
 */
#include "api/records/Number.h"

#include <QtCore/QLocale>
#include <cmath>
#include <limits>

qint64 Number::toInt64() const {
    switch (type_) {
        case Type::Null:
            return 0;
        case Type::Integer:
            return int_;
        case Type::Real:
            if (std::isnan(real_)) return 0;
            // Reals at or past the qint64 range clamp to its ends instead of overflowing the cast;
            // NaN gives 0.
            if (real_ >= 9223372036854775807.0) return std::numeric_limits<qint64>::max();
            if (real_ <= -9223372036854775808.0) return std::numeric_limits<qint64>::min();
            // Truncates toward zero, e.g. -2.7 gives -2.
            return qint64(real_);
    }
    return 0;
}

double Number::toDouble() const {
    switch (type_) {
        case Type::Null:
            return 0;
        case Type::Integer:
            return double(int_);
        case Type::Real:
            return real_;
    }
    return 0;
}

QString Number::toString() const {
    switch (type_) {
        case Type::Null:
            return {};
        case Type::Integer:
            return QString::number(int_);
        case Type::Real:
            // Shortest text that reads back as the same double, e.g. 0.1 prints "0.1".
            return QString::number(real_, 'g', QLocale::FloatingPointShortest);
    }
    return {};
}

bool operator==(const Number& a, const Number& b) {
    // The kinds must match, so Integer 1 and Real 1.0 are unequal.
    if (a.type_ != b.type_) return false;
    switch (a.type_) {
        case Number::Type::Null:
            return true;
        case Number::Type::Integer:
            return a.int_ == b.int_;
        case Number::Type::Real:
            return a.real_ == b.real_;
    }
    return false;
}
