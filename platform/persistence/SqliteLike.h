#pragma once

#include <QtCore/QString>

// Building LIKE patterns from user text. The SQL using them must say
// ESCAPE '\', e.g. "... WHERE name LIKE ? ESCAPE '\'".
namespace sqlite {

// The text with '\', '%' and '_' each preceded by '\', so LIKE matches them
// literally.
QString escapeLike(const QString& text);
// "%<escaped text>%": rows containing the text anywhere. Empty text matches all.
QString containsPattern(const QString& text);

}  // namespace sqlite
