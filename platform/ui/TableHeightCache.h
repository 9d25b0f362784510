#pragma once
#include "platform/foundation/IndexPath.h"
#include "platform/geometry/CGFloat.h"

#include <QtCore/QHash>

#include <functional>
#include <optional>

// Measured row heights of a table by index path, good for one table width:
// a lookup at another width empties it. Row and section updates move the
// heights with their rows.
class TableHeightCache {
public:
    // The height kept for `path`, when the table is still `width` wide.
    std::optional<CGFloat> heightAt(const IndexPath& path, CGFloat width);
    void insert(const IndexPath& path, CGFloat height) { heights_.insert(path, height); }
    bool contains(const IndexPath& path) const { return heights_.contains(path); }
    void remove(const IndexPath& path) { heights_.remove(path); }
    void removeSection(qint64 section);
    void clear() { heights_.clear(); }
    // Each height to the path `moved` gives; none drops it.
    void move(const std::function<std::optional<IndexPath>(const IndexPath&)>& moved);

private:
    QHash<IndexPath, CGFloat> heights_;
    CGFloat width_ = -1;
};
