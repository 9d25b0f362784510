/*
 * Keeps measured row heights in a hash keyed by index path, emptied wholesale when a lookup
 * arrives with a new width; section removal and moves rewrite the keys.
 */
#include "platform/ui/TableHeightCache.h"

std::optional<CGFloat> TableHeightCache::heightAt(const IndexPath& path, CGFloat width) {
    // width_ starts at -1, so the first lookup always empties the cache and records the width.
    if (width != width_) {
        heights_.clear();
        width_ = width;
    }
    auto it = heights_.constFind(path);
    if (it == heights_.constEnd()) return std::nullopt;
    return *it;
}

void TableHeightCache::removeSection(qint64 section) {
    for (auto it = heights_.begin(); it != heights_.end();) {
        it = it.key().section() == section ? heights_.erase(it) : std::next(it);
    }
}

void TableHeightCache::move(const std::function<std::optional<IndexPath>(const IndexPath&)>& moved) {
    // A fresh hash is filled so a height moved onto a path not yet visited neither overwrites that
    // path's own height nor gets moved twice.
    QHash<IndexPath, CGFloat> heights;
    for (auto it = heights_.cbegin(); it != heights_.cend(); ++it)
        if (const auto to = moved(it.key())) heights.insert(*to, it.value());
    heights_ = std::move(heights);
}
