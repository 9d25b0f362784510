#pragma once

#include <QtCore/QString>

#include <array>
#include <concepts>
#include <type_traits>

class QVariant;

// Text helpers over QString. Lengths and limits count UTF-16 units, as the
// rest of the app does; only the cut below looks at code points.
namespace Strings {

// The first n UTF-16 units of s, one fewer when unit n-1 would split a
// surrogate pair, so an emoji is never cut in half. n <= 0 gives "", and a
// text already within n units comes back unchanged (a null text stays null).
QString prefix(const QString& s, qsizetype n);

// The first n user-visible characters of s (grapheme clusters: an emoji with
// its modifiers or joined parts, a letter with its combining marks count one).
// n <= 0 gives "", and a text of at most n characters comes back unchanged.
QString graphemePrefix(const QString& s, qsizetype n);

// Non-zero bytes of the text's UTF-16LE form: a unit counts 1 or 2, U+4E00
// counts 1 (its low byte is zero), most CJK units count 2.
qsizetype nonZeroByteCount(QStringView s);

// A unit of the CJK block U+4E00..U+9FA5.
constexpr bool isCJK(QChar c) {
    return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5;
}
// Space or tab.
constexpr bool isBlank(QChar c) {
    return c.unicode() == u' ' || c.unicode() == u'\t';
}

// s without Unicode space separators (Zs, U+3000 included) and tabs at both
// ends. Line breaks stay. A null text stays null.
QString trimmed(const QString& s);

// Lenient numbers: leading white space, an optional sign, then ASCII digits up
// to the first other character. No digits gives 0 ("12abc" gives 12); a value
// beyond 64 bits saturates.
qint64 integerValue(QStringView s);
inline qint64 integerValue(const QString& s) {
    return integerValue(QStringView(s));
}
// The same for a boxed value (named apart: a QVariant overload would catch
// any pointer through QVariant(bool)). A missing (invalid or null) one reads 0; bools
// read 0/1, numbers are truncated toward zero (NaN reads 0, out of range
// saturates), strings go through integerValue above, anything else reads 0.
qint64 boxedIntegerValue(const QVariant& v);

// The leading decimal number of s (white space, sign, digits, point, digits,
// exponent), like C's strtod on that prefix. No number gives 0; overflow gives
// +-infinity and underflow 0, as strtod does. No hex, "inf" or "nan".
double doubleValue(QStringView s);
inline double doubleValue(const QString& s) {
    return doubleValue(QStringView(s));
}
// The same for a boxed value (missing reads 0, bools 0/1).
double boxedDoubleValue(const QVariant& v);

// One argument of format(). Built implicitly from the accepted types only, so
// a wrong type fails to compile instead of reading garbage.
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Double, Text, Utf8 };

    template <typename T>
    requires std::integral<T> FormatArg(const T& v) : bits_(int(sizeof(T) * 8)) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Signed;
            i_ = qint64(v);
        } else {
            kind_ = Kind::Unsigned;
            u_ = quint64(v);
        }
    }
    template <typename T>
    requires std::is_enum_v<T> FormatArg(const T& v) : FormatArg(std::underlying_type_t<T>(v)) {}
    template <typename T>
    requires std::floating_point<T> FormatArg(const T& v) : kind_(Kind::Double), d_(double(v)) {}
    FormatArg(const QString& s) : kind_(Kind::Text), text_(&s) {}
    FormatArg(const char* s) : kind_(Kind::Utf8), utf8_(s) {}
    FormatArg(char* s) : kind_(Kind::Utf8), utf8_(s) {}
    // Pointers, QByteArray, QVariant and the like have no meaning here.
    template <typename T>
    FormatArg(const T&) = delete;

    Kind kind() const { return kind_; }
    int bits() const { return bits_; }
    qint64 signedValue() const { return i_; }
    quint64 unsignedValue() const { return u_; }
    double doubleValue() const { return d_; }
    const QString* text() const { return text_; }
    const char* utf8() const { return utf8_; }

private:
    Kind kind_ = Kind::Signed;
    int bits_ = 64;
    qint64 i_ = 0;
    quint64 u_ = 0;
    double d_ = 0;
    const QString* text_ = nullptr;
    const char* utf8_ = nullptr;
};

// printf over a UTF-8 format (see format() below).
QString formatArgs(const char* fmt, const FormatArg* args, qsizetype count);

// printf-compatible formatting. Numeric conversions (d i u x X o c f F e E g G
// a A, with flags, width, precision and length modifiers) go through
// std::snprintf in the C locale, so "%.f" rounds half to even (0.5 -> "0",
// 2.5 -> "2"); %@ and %s insert a QString or a UTF-8 char*; %% is a percent.
// Length modifiers are accepted and ignored: a value keeps its own width.
// Mismatches never crash: a number for %@ prints as a number, a double for %d
// is truncated toward zero, a text for %d or %f reads as its lenient number, a
// null text or char* prints "(null)", a directive without an argument (and an
// unknown one, or %n) is copied as it stands, extra arguments are ignored.
template <typename... Args>
QString format(const char* fmt, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return formatArgs(fmt, list.data(), qsizetype(list.size()));
}
template <typename... Args>
QString format(const QString& fmt, const Args&... args) {
    const QByteArray utf8 = fmt.toUtf8();
    return format(utf8.constData(), args...);
}

}  // namespace Strings
