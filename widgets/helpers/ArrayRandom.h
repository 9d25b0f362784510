#pragma once

#include "platform/foundation/Random.h"

#include <QtCore/QList>

#include <optional>

// A random selection from a list.
namespace ArrayRandom {

// Up to `maxCount` elements drawn uniformly at random. With `repeat` an
// element may come again and the result holds exactly maxCount elements;
// without, every element comes at most once (equal elements count as one), so
// the result stops at the number of distinct elements instead of drawing
// forever. Absent for an empty list; maxCount <= 0 gives an empty list.
template <class T>
std::optional<QList<T>> randomObjectsWithMaxCount(const QList<T>& list, qsizetype maxCount, bool repeat,
                                                  Random& random = Random::shared()) {
    if (list.isEmpty()) return std::nullopt;
    QList<T> out;
    if (maxCount <= 0) return out;
    if (repeat) {
        while (out.size() < maxCount) out.append(list.at(random.uniform(list.size())));
        return out;
    }
    // Drawing an index and skipping one already taken is a uniform draw among
    // the indexes whose element is not taken yet; drop those as we go.
    QList<T> pool = list;
    while (out.size() < maxCount && !pool.isEmpty()) {
        T picked = pool.at(random.uniform(pool.size()));
        pool.removeAll(picked);
        out.append(std::move(picked));
    }
    return out;
}

}  // namespace ArrayRandom
