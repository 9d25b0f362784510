/*
 * Text helpers for requests, layout and input limits: joining lists, measuring text through
 * TextMeasure with one font attribute, counting UTF-16 units by several rules, building paths
 * under the sandbox and resource folders, building query strings and filtering characters. Every
 * path helper goes through inside(), which cleans the joined path and returns null for any path
 * that does not stay under the cleaned folder. Two counters are built on others:
 * characterCountOfString subtracts chineseCountOfString, and StringConvertChineseWordToInt halves
 * StringConvertStandardCharToInt.
 */
#include "widgets/helpers/StringExtension.h"

#include "platform/foundation/Strings.h"
#include "platform/persistence/Bundle.h"
#include "platform/persistence/Sandbox.h"
#include "platform/ui/NSTextAttributes.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIFont.h"

#include <QtCore/QDir>
#include <QtCore/QUrl>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace StringExtension {

namespace {

// folder/name, cleaned; null when the name leaves the folder.
QString inside(const QString& folder, const QString& name) {
    const QString base = QDir::cleanPath(folder);
    const QString path = QDir::cleanPath(base + QLatin1Char('/') + name);
    // The prefix ends in "/" so that a sibling such as "/var/docs2" does not pass for "/var/docs".
    // For the root folder, cleanPath already gives "/", and adding another slash would reject
    // every path. Example: folder "/var/docs" with name "../x" cleans to "/var/x", which fails the
    // test and gives null.
    if (path == base || path.startsWith(base == QLatin1String("/") ? base : base + QLatin1Char('/')))
        return path;
    return QString();
}

}  // namespace

QString AppendString(const QStringList& list, const QString& separator) {
    // join() of an empty list is a null text; requests want "".
    QString joined = list.join(separator);
    return joined.isNull() ? QStringLiteral("") : joined;
}

CGSize ContentSize(const QString& text, CGSize maxSize, const UIFont& font, qint64 /*lineBreakMode*/) {
    NSTextAttributes attributes;
    attributes.font = font;
    return TextMeasure::boundingRect(
               text, maxSize, TextMeasure::usesLineFragmentOrigin | TextMeasure::usesFontLeading, attributes)
        .size;
}

CGSize ContentSize(const QString& text, CGSize maxSize, const QString& fontName, CGFloat fontSize,
                   qint64 lineBreakMode) {
    std::optional<UIFont> font;
    // A null name skips the lookup; when the lookup leaves font empty, the system font of the same
    // size is used instead.
    if (!fontName.isNull()) font = UIFont::fontWithName(fontName, fontSize);
    return ContentSize(text, maxSize, font ? *font : UIFont::systemFontOfSize(fontSize), lineBreakMode);
}

qsizetype wordCountOfString(QStringView text) {
    return text.size();
}

qsizetype chineseCountOfString(QStringView text) {
    qsizetype n = 0;
    for (QChar c : text) n += Strings::isCJK(c) ? 1 : 0;
    return n;
}

qsizetype characterCountOfString(QStringView text) {
    return text.size() - chineseCountOfString(text);
}

qsizetype StringConvertStandardCharToInt(QStringView text) {
    return Strings::nonZeroByteCount(text);
}

qsizetype countWordWithString(QStringView text) {
    qsizetype nonAscii = 0, ascii = 0, blank = 0;
    for (QChar c : text) {
        if (Strings::isBlank(c))
            ++blank;
        else if (c.unicode() < 0x80)
            ++ascii;
        else
            ++nonAscii;
    }
    // A text of only blanks counts 0, although halving would give 1. Example: "ab c" has 3 ASCII
    // units and 1 blank, giving ceil(4/2) = 2; "中a" gives 1 + ceil(1/2) = 2.
    if (nonAscii == 0 && ascii == 0) return 0;
    // Halved in single precision, then rounded up.
    return nonAscii + qsizetype(std::ceil(float(ascii + blank) / 2.0f));
}

QString appendDocumentDir(const QString& name) {
    return inside(Sandbox::documentsDir(), name);
}

QString appendCacheDir(const QString& name) {
    return inside(Sandbox::cachesDir(), name);
}

QString appendMainBundleDir(const QString& name) {
    return inside(Bundle::resourcesDir(), name);
}

QString appendBundleDirWithBundleName(const QString& name, const QString& bundleName) {
    const QString bundle = inside(Bundle::resourcesDir(), bundleName);
    // A bundle name that climbs out of the resources folder gives null before name is looked at;
    // name is then held inside the bundle folder itself.
    return bundle.isNull() ? QString() : inside(bundle, name);
}

QString AppendStringForNetRequest(const std::optional<QVariantMap>& parameters) {
    if (!parameters) return QString();
    QString out = QStringLiteral("");
    const auto encoded = [](const QString& s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); };
    for (auto it = parameters->begin(); it != parameters->end(); ++it) {
        // Only a map of exactly one pair gets the leading "&"; with more pairs, "&" goes only
        // between them, e.g. {a:1, b:2} gives "a=1&b=2".
        if (parameters->size() == 1) out += QLatin1Char('&');
        out += encoded(it.key()) + QLatin1Char('=') + encoded(it.value().toString());
        if (std::next(it) != parameters->end()) out += QLatin1Char('&');
    }
    return out;
}

QString ScreenSpecialChar(const QString& text) {
    QString out = QStringLiteral("");
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool asciiAlnum =
            (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
        if (u >= 0x80 || asciiAlnum) out += c;
    }
    // A null text gives null; an empty text, or one with every unit filtered out, gives "".
    return text.isNull() ? QString() : out;
}

qsizetype StringContainsChineseWordCount(QStringView text) {
    return std::count_if(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x80; });
}

qsizetype StringConvertChineseWordToInt(QStringView text) {
    // Adding 1 before the integer division rounds up: 3 bytes give 2, 4 bytes give 2.
    return (StringConvertStandardCharToInt(text) + 1) / 2;
}

bool isChinesecharacter(QStringView text) {
    return !text.isEmpty() && Strings::isCJK(text.front());
}

QString subWordsOfString(const QString& text, qsizetype wordCount) {
    if (text.isEmpty() || text.size() < wordCount) return QString();
    // Each unit counts one word, so the shortest prefix of that count is the
    // first wordCount units; no prefix counts 0, so 0 gives the whole text.
    return wordCount <= 0 ? text : text.left(wordCount);
}

}  // namespace StringExtension
