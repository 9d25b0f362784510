#pragma once
#include <QtCore/QHash>
#include <QtCore/QString>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>

// Free views waiting to be handed out again, by reuse identifier, plus the
// factory registered for each identifier. Lists (collection views, and tables
// if they like) keep one per kind of element.
//
// take() gives the oldest free view of an identifier, else a new one from its
// factory, else null; `fresh` tells which. A later registration replaces the
// earlier one (free views made by the old factory stay usable); a null
// factory removes it. make() builds a new view by the factory even while free
// ones wait (a list's measuring templates are never handed out).
template <class View>
class ReuseQueue {
public:
    using Factory = std::function<std::shared_ptr<View>()>;

    void registerFactory(const QString& identifier, Factory factory) {
        if (factory) {
            factories_.insert(identifier, std::move(factory));
        } else {
            factories_.remove(identifier);
        }
    }
    bool isRegistered(const QString& identifier) const { return factories_.contains(identifier); }

    std::shared_ptr<View> take(const QString& identifier, bool* fresh = nullptr) {
        if (fresh) *fresh = false;
        auto it = free_.find(identifier);
        if (it != free_.end() && !it->empty()) {
            auto view = std::move(it->front());
            it->pop_front();
            return view;
        }
        auto factory = factories_.constFind(identifier);
        if (factory == factories_.constEnd()) return nullptr;
        auto view = (*factory)();
        if (fresh && view) *fresh = true;
        return view;
    }

    std::shared_ptr<View> make(const QString& identifier) const {
        auto factory = factories_.constFind(identifier);
        return factory == factories_.constEnd() ? nullptr : (*factory)();
    }

    void put(const QString& identifier, std::shared_ptr<View> view) {
        if (view) free_[identifier].push_back(std::move(view));
    }

    bool isWaiting(const QString& identifier, const std::shared_ptr<View>& view) const {
        auto it = free_.constFind(identifier);
        return it != free_.constEnd() && std::find(it->begin(), it->end(), view) != it->end();
    }
    // A free view that came back into use by another way than take().
    void remove(const QString& identifier, const std::shared_ptr<View>& view) {
        auto it = free_.find(identifier);
        if (it != free_.end()) it->erase(std::remove(it->begin(), it->end(), view), it->end());
    }

    int freeCount(const QString& identifier) const {
        auto it = free_.constFind(identifier);
        return it == free_.constEnd() ? 0 : int(it->size());
    }

private:
    QHash<QString, Factory> factories_;
    QHash<QString, std::deque<std::shared_ptr<View>>> free_;
};
