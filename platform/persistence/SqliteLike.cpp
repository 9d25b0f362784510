/*
 * Escapes backslash, percent and underscore with a backslash so LIKE matches the text literally;
 * containsPattern("a_b") gives "%a\_b%". SQLite honors this only with ESCAPE '\'.
 */
#include "platform/persistence/SqliteLike.h"

namespace sqlite {

QString escapeLike(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_') out.append(u'\\');
        out.append(c);
    }
    return out;
}

QString containsPattern(const QString& text) {
    return QLatin1Char('%') + escapeLike(text) + QLatin1Char('%');
}

}  // namespace sqlite
