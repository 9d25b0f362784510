#include "widgets/helpers/StringExtension.h"

#include "platform/foundation/Strings.h"
#include "platform/ui/NSTextAttributes.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIFont.h"

#include <cmath>

namespace StringExtension {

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
    if (nonAscii == 0 && ascii == 0) return 0;
    // Halved in single precision, then rounded up.
    return nonAscii + qsizetype(std::ceil(float(ascii + blank) / 2.0f));
}

}  // namespace StringExtension
