/*
 * Implements the Strings helpers: cuts by UTF-16 unit or by grapheme, trimming, lenient integer
 * and decimal readers, and a printf-style formatter. The readers take a plain string or a boxed
 * QVariant, which unboxed() sorts into text, bools and number kinds. formatArgs walks the format
 * once, copies literal runs, parses each directive, converts the matching FormatArg and hands
 * numeric conversions to std::snprintf. Number text is written and read inside a CLocaleScope, so
 * '.' is the decimal point whatever locale the application set.
 */
#include "platform/foundation/Strings.h"

#include <QtCore/QJsonValue>
#include <QtCore/QTextBoundaryFinder>
#include <QtCore/QVariant>

#include <locale.h>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace Strings {

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// The application object switches the process to the user's locale; numbers
// we write or read must keep "." whatever it is. uselocale() is per thread.
class CLocaleScope {
public:
    CLocaleScope() : old_(uselocale(cLocale())) {}
    ~CLocaleScope() { uselocale(old_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    static locale_t cLocale() {
        // Built once, on first use; when newlocale fails, the scope installs the global locale
        // instead.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        return c ? c : LC_GLOBAL_LOCALE;
    }
    locale_t old_;
};

bool isAsciiDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

qsizetype skipSpace(QStringView s, qsizetype i) {
    while (i < s.size() && s[i].isSpace()) ++i;
    return i;
}

qint64 truncated(double d) {
    // NaN has no integer value and reads 0; infinities fall into the saturating cases below.
    if (std::isnan(d)) return 0;
    // 2^63 is exact as a double; anything at or beyond it saturates.
    if (d >= 9223372036854775808.0) return kMax;
    if (d <= -9223372036854775808.0) return kMin;
    return qint64(d);
}

bool isTrimmable(QChar c) {
    return c.unicode() == u'\t' || c.category() == QChar::Separator_Space;
}

}  // namespace

QString prefix(const QString& s, qsizetype n) {
    if (n <= 0) return s.isNull() ? s : QStringLiteral("");
    if (n >= s.size()) return s;
    // n < size here, so s[n] exists. For "a" followed by one emoji (3 units) and n = 2, unit 1 is
    // the high half, so n drops to 1 and the result is "a".
    if (s[n - 1].isHighSurrogate() && s[n].isLowSurrogate()) --n;
    return s.left(n);
}

QString graphemePrefix(const QString& s, qsizetype n) {
    if (n <= 0) return s.isNull() ? s : QStringLiteral("");
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    qsizetype end = 0;
    for (qsizetype i = 0; i < n; ++i) {
        // Each call moves past one grapheme cluster; -1 or the text's end means it has at most n
        // clusters and comes back as it is. For "e", a combining acute, then "x" and n = 1, the
        // boundary is 2.
        end = finder.toNextBoundary();
        if (end < 0 || end >= s.size()) return s;
    }
    return s.left(end);
}

qsizetype nonZeroByteCount(QStringView s) {
    qsizetype count = 0;
    // cell() is the low byte and row() the high byte, so "A" counts 1 and U+4E2D counts 2.
    for (QChar c : s) count += (c.cell() != 0) + (c.row() != 0);
    return count;
}

QString trimmed(const QString& s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isTrimmable(s[begin])) ++begin;
    while (end > begin && isTrimmable(s[end - 1])) --end;
    // Nothing to trim returns s itself, which keeps a null text null; an all-blank text ends with
    // begin == end and gives an empty mid().
    if (begin == 0 && end == s.size()) return s;
    return s.mid(begin, end - begin);
}

qint64 integerValue(QStringView s) {
    qsizetype i = skipSpace(s, 0);
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
    // Accumulate on the negative side, which holds one more value.
    qint64 value = 0;
    bool saturated = false;
    for (; i < s.size() && isAsciiDigit(s[i]); ++i) {
        const int digit = s[i].unicode() - u'0';
        // value is never positive. value*10 - digit stays >= kMin exactly when value >= (kMin +
        // digit)/10, and C++ rounds that negative quotient toward zero, which is the exact bound.
        // Once saturated, later digits are walked but ignored.
        if (value < (kMin + digit) / 10) {
            saturated = true;
            continue;
        }
        value = value * 10 - digit;
    }
    if (saturated) return negative ? kMin : kMax;
    if (negative) return value;
    // Negating kMin would overflow: "9223372036854775808" accumulates to kMin without saturating
    // and reads kMax, while "-9223372036854775808" already returned kMin above.
    return value == kMin ? kMax : -value;
}

namespace {

// What both boxed readers share: absent reads 0, a bool 0 or 1, text (a
// string or UTF-8 bytes) goes through `text`, a JSON value reads as what it
// holds; every other kind goes to `other`.
template <typename T>
T unboxed(const QVariant& v, T (*text)(QStringView), T (*other)(const QVariant&)) {
    if (!v.isValid() || v.isNull()) return 0;
    switch (v.metaType().id()) {
        case QMetaType::Bool:
            return v.toBool() ? 1 : 0;
        case QMetaType::QString:
            return text(QStringView(v.toString()));
        case QMetaType::QByteArray:
            return text(QStringView(QString::fromUtf8(v.toByteArray())));
        case QMetaType::QJsonValue:
            // Re-dispatches on what the JSON value holds; arrays and objects become list or map
            // variants, which are no number kind and read 0.
            return unboxed(v.toJsonValue().toVariant(), text, other);
        default:
            return other(v);
    }
}

// The kinds a boxed number arrives as.
bool isNumberKind(int typeId) {
    switch (typeId) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return true;
        default:
            return false;
    }
}

qint64 integerOfNumber(const QVariant& v) {
    switch (v.metaType().id()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return truncated(v.toDouble());
        case QMetaType::ULongLong:
        case QMetaType::ULong: {
            const quint64 u = v.toULongLong();
            // Unsigned 64-bit values above kMax clamp: 18446744073709551615 reads
            // 9223372036854775807.
            return u > quint64(kMax) ? kMax : qint64(u);
        }
        default:
            return isNumberKind(v.metaType().id()) ? v.toLongLong() : 0;
    }
}

double doubleOfNumber(const QVariant& v) {
    return isNumberKind(v.metaType().id()) ? v.toDouble() : 0;
}

}  // namespace

qint64 boxedIntegerValue(const QVariant& v) {
    return unboxed<qint64>(v, integerValue, integerOfNumber);
}

double doubleValue(QStringView s) {
    qsizetype i = skipSpace(s, 0);
    // Only the accepted prefix is copied into `number`, as ASCII, so strtod never sees hex, inf,
    // nan or anything past it.
    std::string number;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) number += char(s[i++].unicode());
    bool digits = false;
    auto takeDigits = [&] {
        for (; i < s.size() && isAsciiDigit(s[i]); ++i) {
            number += char(s[i].unicode());
            digits = true;
        }
    };
    takeDigits();
    if (i < s.size() && s[i] == u'.') {
        number += '.';
        ++i;
        takeDigits();
    }
    // Neither side of the point had a digit: "", "-" and "." all read 0, while ".5" and "5." go on
    // to strtod as 0.5 and 5.
    if (!digits) return 0;
    // An exponent counts only when digits follow it ("2e" reads 2).
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) exponent += char(s[j++].unicode());
        if (j < s.size() && isAsciiDigit(s[j])) {
            while (j < s.size() && isAsciiDigit(s[j])) exponent += char(s[j++].unicode());
            number += exponent;
        }
    }
    // strtod reads the decimal point of the thread's locale; under a comma locale "1.5" would stop
    // at the point and give 1.
    CLocaleScope scope;
    return std::strtod(number.c_str(), nullptr);
}

double boxedDoubleValue(const QVariant& v) {
    return unboxed<double>(v, doubleValue, doubleOfNumber);
}

// ---- format ---------------------------------------------------------------

namespace {

// Widths and precisions beyond this are treated as a malformed directive.
constexpr int kMaxField = 4096;

struct Directive {
    std::string flags;
    int width = -1;
    int precision = -1;  // -1: none given
    char conversion = 0;
};

// Parses the directive after a '%' at fmt[0]; returns the length consumed
// (past the conversion character), or 0 when it is malformed.
size_t parseDirective(const char* fmt, Directive& d) {
    size_t i = 1;
    while (fmt[i] && std::string_view("-+ #0").find(fmt[i]) != std::string_view::npos) d.flags += fmt[i++];
    auto number = [&](int& out) {
        long v = 0;
        bool any = false;
        while (fmt[i] >= '0' && fmt[i] <= '9') {
            v = v * 10 + (fmt[i++] - '0');
            any = true;
            if (v > kMaxField) return false;
        }
        out = any ? int(v) : 0;
        return true;
    };
    // A width starts with 1-9 because a leading 0 was taken as a flag. A '*' width is no
    // conversion character, so "%*d" is malformed.
    if (fmt[i] >= '1' && fmt[i] <= '9' && !number(d.width)) return 0;
    if (fmt[i] == '.') {
        ++i;
        if (!number(d.precision)) return 0;
    }
    // Length modifiers: the value's own type decides, so they are skipped.
    while (fmt[i] && std::string_view("hlLqjzt").find(fmt[i]) != std::string_view::npos) ++i;
    const char c = fmt[i];
    // n and p are not in the list, so "%n" and "%p" are malformed. "%-5.2f" yields flag "-", width
    // 5, precision 2, 'f' and returns 6.
    if (!c || std::string_view("diuxXocfFeEgGaAs@").find(c) == std::string_view::npos) return 0;
    d.conversion = c;
    return i + 1;
}

std::string specOf(const Directive& d, const char* length, char conversion) {
    // Rebuilds the directive with the length modifier the value needs: flags "-", width 5, "ll"
    // and 'd' give "%-5lld".
    std::string directive = "%" + d.flags;
    if (d.width >= 0) directive += std::to_string(d.width);
    if (d.precision >= 0) directive += "." + std::to_string(d.precision);
    directive += length;
    directive += conversion;
    return directive;
}

template <typename T>
QString printed(const std::string& directive, T value) {
    CLocaleScope scope;
    char small[64];
    // snprintf returns the full length without the terminator; when that does not fit in 64 bytes,
    // a second pass fills a buffer of n + 1. "%100d" takes that path.
    const int n = std::snprintf(small, sizeof small, directive.c_str(), value);
    if (n < 0) return {};
    if (size_t(n) < sizeof small) return QString::fromLatin1(small, n);
    std::string big(size_t(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), directive.c_str(), value);
    return QString::fromLatin1(big.data(), n);
}

// A number given for %@: integers in full, doubles in their shortest form
// that reads back the same.
QString shortestNumber(const FormatArg& a) {
    switch (a.kind()) {
        case FormatArg::Kind::Signed:
            return QString::number(a.signedValue());
        case FormatArg::Kind::Unsigned:
            return QString::number(a.unsignedValue());
        default: {
            char buf[64];
            // to_chars with no format gives the shortest text that reads back the same: 0.1 prints
            // "0.1", not its full binary expansion.
            const auto r = std::to_chars(buf, buf + sizeof buf, a.doubleValue());
            return QString::fromLatin1(buf, r.ptr - buf);
        }
    }
}

qint64 asSigned(const FormatArg& a) {
    switch (a.kind()) {
        case FormatArg::Kind::Signed:
            return a.signedValue();
        case FormatArg::Kind::Unsigned:
            return a.unsignedValue() > quint64(kMax) ? kMax : qint64(a.unsignedValue());
        case FormatArg::Kind::Double:
            return truncated(a.doubleValue());
        case FormatArg::Kind::Text:
            return a.text() ? integerValue(QStringView(*a.text())) : 0;
        case FormatArg::Kind::Utf8:
            return a.utf8() ? integerValue(QStringView(QString::fromUtf8(a.utf8()))) : 0;
    }
    return 0;
}

// The bits C would print for an unsigned conversion: a negative value in the
// width of its own (promoted) type.
quint64 asUnsigned(const FormatArg& a) {
    if (a.kind() == FormatArg::Kind::Unsigned) return a.unsignedValue();
    const qint64 v = asSigned(a);
    // C promotes types of 32 bits or fewer to int, so -1 from an int or short prints 4294967295
    // for %u; a 64-bit -1, a negative double or text keeps all 64 bits.
    if (a.kind() == FormatArg::Kind::Signed && a.bits() <= 32) return quint64(quint32(qint32(v)));
    return quint64(v);
}

double asDouble(const FormatArg& a) {
    switch (a.kind()) {
        case FormatArg::Kind::Signed:
            return double(a.signedValue());
        case FormatArg::Kind::Unsigned:
            return double(a.unsignedValue());
        case FormatArg::Kind::Double:
            return a.doubleValue();
        case FormatArg::Kind::Text:
            return a.text() ? doubleValue(QStringView(*a.text())) : 0;
        case FormatArg::Kind::Utf8:
            return a.utf8() ? doubleValue(QStringView(QString::fromUtf8(a.utf8()))) : 0;
    }
    return 0;
}

QString asText(const FormatArg& a) {
    static const QString nullText = QStringLiteral("(null)");
    switch (a.kind()) {
        case FormatArg::Kind::Text:
            // The only Text constructor stores the address of a reference, so text() is not null
            // here; a null QString prints "(null)", an empty one stays empty.
            return a.text()->isNull() ? nullText : *a.text();
        case FormatArg::Kind::Utf8:
            return a.utf8() ? QString::fromUtf8(a.utf8()) : nullText;
        default:
            return shortestNumber(a);
    }
}

QString character(const FormatArg& a) {
    if (a.kind() == FormatArg::Kind::Text || a.kind() == FormatArg::Kind::Utf8) {
        const QString t = asText(a);
        // The first character of a text, both halves when it starts with a surrogate pair; an
        // empty text gives an empty string.
        return prefix(t, t.isEmpty() ? 0 : (t[0].isHighSurrogate() ? 2 : 1));
    }
    const quint64 u = asUnsigned(a);
    // A number is taken as a code point: 65 gives "A". 0, values beyond U+10FFFF and surrogates
    // give an empty string.
    if (u == 0 || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return {};
    const char32_t c = char32_t(u);
    return QString::fromUcs4(&c, 1);
}

QString convert(const Directive& d, const FormatArg& a) {
    switch (d.conversion) {
        case '@':
        case 's':
            return asText(a);
        case 'c':
            return character(a);
        case 'd':
        case 'i':
            // An unsigned value goes through %llu so values above kMax stay positive instead of
            // printing as negatives.
            if (a.kind() == FormatArg::Kind::Unsigned)
                return printed(specOf(d, "ll", 'u'), (unsigned long long)a.unsignedValue());
            return printed(specOf(d, "ll", 'd'), (long long)asSigned(a));
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            return printed(specOf(d, "ll", d.conversion), (unsigned long long)asUnsigned(a));
        default:
            return printed(specOf(d, "", d.conversion), asDouble(a));
    }
}

}  // namespace

QString formatArgs(const char* fmt, const FormatArg* args, qsizetype count) {
    QString out;
    if (!fmt) return out;
    qsizetype next = 0;
    const char* literal = fmt;
    // Literal text is copied in runs from `literal` up to a directive. '%' is ASCII and never a
    // byte inside a UTF-8 sequence, so a run never cuts a character in half.
    auto flushLiteral = [&](const char* end) {
        if (end > literal) out += QString::fromUtf8(literal, end - literal);
    };
    const char* p = fmt;
    while (*p) {
        if (*p != '%') {
            ++p;
            continue;
        }
        if (p[1] == '%') {
            flushLiteral(p + 1);  // keeps one '%'
            p += 2;
            literal = p;
            continue;
        }
        Directive d;
        const size_t length = parseDirective(p, d);
        if (length == 0 || next >= count) {
            // Malformed, unknown or without an argument: left as it stands.
            p += length == 0 ? 1 : length;
            continue;
        }
        flushLiteral(p);
        out += convert(d, args[next++]);
        p += length;
        literal = p;
    }
    flushLiteral(p);
    return out;
}

}  // namespace Strings
