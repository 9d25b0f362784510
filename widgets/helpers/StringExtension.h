#pragma once

#include "platform/geometry/CGSize.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>

#include <optional>

class UIFont;

// Joining id lists for requests, measuring text for layout and the ways the
// app counts a user's text against its input limits. Counts are in UTF-16
// units: a character outside the basic plane (most emoji) counts twice.
namespace StringExtension {

// The elements joined with `separator` between them (none after the last); a
// null separator appends them one after another. No elements give "".
QString AppendString(const QStringList& list, const QString& separator);

// The size of the text's bounding box within `maxSize`, the font as its only
// attribute, wrapped into lines with the fonts' leading, exactly as a label
// lays it out. Not rounded. The line-break mode is accepted and not used
// (measuring always wraps by word).
CGSize ContentSize(const QString& text, CGSize maxSize, const UIFont& font, qint64 lineBreakMode);
// The same with the installed font of that name, or the system font when the
// name is null or names no installed font.
CGSize ContentSize(const QString& text, CGSize maxSize, const QString& fontName, CGFloat fontSize,
                   qint64 lineBreakMode);

// Every unit counts 1: the text's length.
qsizetype wordCountOfString(QStringView text);
// Units from U+4E00 to U+9FA5.
qsizetype chineseCountOfString(QStringView text);
// Units outside that block.
qsizetype characterCountOfString(QStringView text);
// Non-zero bytes of the UTF-16LE form: 1 for U+0001..U+00FF, 2 for most CJK
// units, 1 for a unit whose low byte is zero (U+4E00).
qsizetype StringConvertStandardCharToInt(QStringView text);
// 0 for a text of only spaces and tabs (or none); else the non-ASCII units
// plus half the ASCII ones (blanks included), rounded up.
qsizetype countWordWithString(QStringView text);

// Paths in the app's folders: the documents or caches folder, the resources
// folder, or a folder inside the resources folder, with `name` appended as a
// path component ("a.txt" gives ".../Documents/a.txt"; doubled and trailing
// slashes are dropped, an empty name gives the folder itself). A name that
// would climb out of its folder ("../x", "a/../../x") gives a null path.
QString appendDocumentDir(const QString& name);
QString appendCacheDir(const QString& name);
QString appendMainBundleDir(const QString& name);
QString appendBundleDirWithBundleName(const QString& name, const QString& bundleName);

// "key=value" pairs joined by "&", keys in order; a single pair comes as
// "&key=value", to go after a query that is already there. Keys and values
// are percent-encoded, so a value cannot add parameters of its own. Null for
// no dictionary, "" for an empty one.
QString AppendStringForNetRequest(const std::optional<QVariantMap>& parameters);

// The text without ASCII units that are neither letters nor digits; every
// other unit stays.
QString ScreenSpecialChar(const QString& text);
// Units that are not ASCII.
qsizetype StringContainsChineseWordCount(QStringView text);
// Half the non-zero UTF-16LE bytes, rounded up.
qsizetype StringConvertChineseWordToInt(QStringView text);
// Whether the first unit is in the CJK block U+4E00..U+9FA5; false for "".
bool isChinesecharacter(QStringView text);
// The first `wordCount` units (the whole text for 0 or less); null when the
// text is empty or shorter than that.
QString subWordsOfString(const QString& text, qsizetype wordCount);

}  // namespace StringExtension
