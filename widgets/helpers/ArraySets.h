#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <optional>

// Joining a list into text, order-free comparison, intersection and
// difference. Elements compare with ==; the lists are short (ids, tags), so
// the comparisons are plain scans.
namespace ArraySets {

// Every element's text (as QVariant gives it) followed by ",", the last comma
// dropped: "1,2,3"; "" for no elements.
template <class T>
QString string(const QList<T>& list) {
    QString out = QStringLiteral("");
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0) out += QLatin1Char(',');
        out += QVariant::fromValue(list.at(i)).toString();
    }
    return out;
}

// Whether both lists hold the same set of elements (order and repeats aside).
template <class T>
bool compareIgnoreObjectOrderWithArray(const QList<T>& list, const QList<T>& other) {
    for (const T& element : list)
        if (!other.contains(element)) return false;
    for (const T& element : other)
        if (!list.contains(element)) return false;
    return true;
}

// The list's elements that `other` holds, in the list's order and with its
// repeats. Absent when there is no other list or the list is empty.
template <class T>
std::optional<QList<T>> arrayForIntersectionWithOtherArray(const QList<T>& list,
                                                           const std::optional<QList<T>>& other) {
    if (!other || list.isEmpty()) return std::nullopt;
    QList<T> out;
    for (const T& element : list)
        if (other->contains(element)) out.append(element);
    return out;
}

// The list without any element that `other` holds (every occurrence); the
// list as it is when there is no other list.
template <class T>
QList<T> arrayForMinusWithOtherArray(const QList<T>& list, const std::optional<QList<T>>& other) {
    if (!other) return list;
    QList<T> out;
    for (const T& element : list)
        if (!other->contains(element)) out.append(element);
    return out;
}

}  // namespace ArraySets
