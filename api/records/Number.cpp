#include "api/records/Number.h"

#include <QtCore/QLocale>
#include <cmath>
#include <limits>

qint64 Number::toInt64() const {
    switch (m_type) {
    case Type::Null: return 0;
    case Type::Integer: return m_int;
    case Type::Real:
        if (std::isnan(m_real)) return 0;
        if (m_real >= 9223372036854775807.0) return std::numeric_limits<qint64>::max();
        if (m_real <= -9223372036854775808.0) return std::numeric_limits<qint64>::min();
        return qint64(m_real);
    }
    return 0;
}

double Number::toDouble() const {
    switch (m_type) {
    case Type::Null: return 0;
    case Type::Integer: return double(m_int);
    case Type::Real: return m_real;
    }
    return 0;
}

QString Number::toString() const {
    switch (m_type) {
    case Type::Null: return {};
    case Type::Integer: return QString::number(m_int);
    case Type::Real: return QString::number(m_real, 'g', QLocale::FloatingPointShortest);
    }
    return {};
}

bool operator==(const Number& a, const Number& b) {
    if (a.m_type != b.m_type) return false;
    switch (a.m_type) {
    case Number::Type::Null: return true;
    case Number::Type::Integer: return a.m_int == b.m_int;
    case Number::Type::Real: return a.m_real == b.m_real;
    }
    return false;
}
