#pragma once

#include <QtCore/QString>

// A boxed number as the server sends it: absent, an integer or a real. Record
// fields of this type stay absent until a value arrives, so a request leaves
// them out and a reply tells "0" from "not sent".
class Number {
public:
    Number() = default;
    Number(int v) : m_type(Type::Integer), m_int(v) {}
    Number(qint64 v) : m_type(Type::Integer), m_int(v) {}
    Number(double v) : m_type(Type::Real), m_real(v) {}

    bool isNull() const { return m_type == Type::Null; }
    bool isInteger() const { return m_type == Type::Integer; }

    // 0 when absent; a real is truncated toward zero (saturating).
    qint64 toInt64() const;
    double toDouble() const;
    // Decimal text ("12", "1.5"); a null string when absent.
    QString toString() const;

    friend bool operator==(const Number& a, const Number& b);

private:
    enum class Type : quint8 { Null, Integer, Real };
    Type m_type = Type::Null;
    union {
        qint64 m_int = 0;
        double m_real;
    };
};
