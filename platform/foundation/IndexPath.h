#pragma once

#include <QtCore/QHashFunctions>

#include <compare>
#include <functional>

class QDebug;

// A position in a sectioned list: a section and a row. Tables call the second
// index the row, collections the item; both names read the same value.
class IndexPath {
public:
    constexpr IndexPath() = default;
    constexpr IndexPath(qint64 section, qint64 row) : section_(section), row_(row) {}

    static constexpr IndexPath forRow(qint64 row, qint64 section) { return {section, row}; }
    static constexpr IndexPath forItem(qint64 item, qint64 section) { return {section, item}; }

    constexpr qint64 section() const { return section_; }
    constexpr qint64 row() const { return row_; }
    constexpr qint64 item() const { return row_; }

    // Section first, then row.
    friend constexpr auto operator<=>(const IndexPath&, const IndexPath&) = default;
    friend constexpr bool operator==(const IndexPath&, const IndexPath&) = default;

private:
    qint64 section_ = 0;
    qint64 row_ = 0;
};

inline size_t qHash(const IndexPath& p, size_t seed = 0) noexcept {
    return qHashMulti(seed, p.section(), p.row());
}

template <>
struct std::hash<IndexPath> {
    size_t operator()(const IndexPath& p) const noexcept { return qHash(p); }
};

QDebug operator<<(QDebug dbg, const IndexPath& p);
