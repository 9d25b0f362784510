#pragma once

#include <QtCore/QString>

// A boxed number as the server sends it: absent, an integer or a real. Record
// fields of this type stay absent until a value arrives, so a request leaves
// them out and a reply tells "0" from "not sent".
class Number {
public:
    Number() = default;
    Number(int v) : type_(Type::Integer), int_(v) {}
    Number(qint64 v) : type_(Type::Integer), int_(v) {}
    Number(double v) : type_(Type::Real), real_(v) {}

    bool isNull() const { return type_ == Type::Null; }
    bool isInteger() const { return type_ == Type::Integer; }

    // 0 when absent; a real is truncated toward zero (saturating).
    qint64 toInt64() const;
    double toDouble() const;
    // Decimal text ("12", "1.5"); a null string when absent.
    QString toString() const;

    friend bool operator==(const Number& a, const Number& b);

private:
    enum class Type : quint8 { Null, Integer, Real };
    Type type_ = Type::Null;
    union {
        qint64 int_ = 0;
        double real_;
    };
};
