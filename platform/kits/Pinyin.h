#pragma once

#include <QtCore/QChar>
#include <QtCore/QList>
#include <QtCore/QString>
#include <utility>

// Chinese to pinyin, and the pinyin search and grouping of name lists.
//
// Each Han character becomes its syllable without tones, with ü written "v",
// in upper case; syllables are joined with nothing between them. A character
// with several readings takes ICU's reading; a character without a reading,
// and every other character, passes through unchanged:
//   convert("火影") == "HUOYING", initials("火影") == "HY",
//   convert("绿a3") == "LVa3".
// Results are cached per character. Safe from any thread.
namespace pinyin {

QString convert(const QString& text);
// The first letter of each character's syllable; other characters as they are.
QString initials(const QString& text);
// Whether the text holds a Han character.
bool containsChinese(const QString& text);
// The upper-case letter "A".."Z" that the converted text begins with, or a
// null QChar when it begins with anything else (a digit, a symbol, nothing).
QChar firstLetter(const QString& text);

// Whether `name` is found by the search text: it contains the text, ignoring
// case; or, when the text holds no Chinese character and the name does, its
// full pinyin or its initials contain the text, ignoring case.
bool matches(const QString& name, const QString& text);

// The entries of `list` whose key(entry) matches `text`, in list order.
template <class T, class Key>
QList<T> search(const QList<T>& list, Key key, const QString& text) {
    QList<T> out;
    for (const T& entry : list)
        if (matches(key(entry), text)) out.append(entry);
    return out;
}

template <class T>
struct Group {
    QString title;  // "A".."Z"
    QList<T> values;
};

// Sections "A" to "Z" by firstLetter(key(entry)); only letters that hold
// something, entries in list order. Entries without a letter are left out.
template <class T, class Key>
QList<Group<T>> groupByFirstLetter(const QList<T>& list, Key key) {
    QList<T> buckets[26];
    for (const T& entry : list) {
        const QChar letter = firstLetter(key(entry));
        if (!letter.isNull()) buckets[letter.unicode() - u'A'].append(entry);
    }
    QList<Group<T>> out;
    for (int i = 0; i < 26; ++i)
        if (!buckets[i].isEmpty()) out.append({QString(QChar(u'A' + i)), std::move(buckets[i])});
    return out;
}

}  // namespace pinyin
