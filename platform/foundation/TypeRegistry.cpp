/*
 * Keeps one process-wide registry of classes, guarded by a single mutex and indexed both by name
 * and by std::type_index. add records a base name, a factory and an upcast under each name; make
 * builds an object from a name's factory. isKindOf and castTo walk the base chain from a name
 * toward a kind, at most 64 steps, ending at an unregistered name or an entry whose base is its
 * own name; castTo applies each upcast to the object pointer on the way.
 */
#include "platform/foundation/TypeRegistry.h"

#include <QtCore/QHash>
#include <mutex>
#include <unordered_map>

namespace {

struct Entry {
    QString base;
    TypeRegistry::Factory factory;
    TypeRegistry::Upcast upcast = nullptr;
    std::type_index type = typeid(void);
};

struct Registry {
    std::mutex mutex;
    QHash<QString, Entry> byName;
    std::unordered_map<std::type_index, QString> byType;
};

Registry& registry() {
    static Registry r;
    return r;
}

// The class is there under this name and base already (the caller locks).
bool registered(const Registry& r, std::type_index type, QAnyStringView name, QAnyStringView baseName,
                TypeRegistry::Upcast upcast) {
    // Both indexes must agree: the type's recorded name is `name`, and that name's entry holds the
    // same type, upcast and base.
    const auto named = r.byType.find(type);
    if (named == r.byType.end() || QAnyStringView::compare(named->second, name) != 0) return false;
    const auto it = r.byName.constFind(named->second);
    return it != r.byName.cend() && it->type == type && it->upcast == upcast &&
           QAnyStringView::compare(it->base, baseName) == 0;
}

}  // namespace

void TypeRegistry::add(const QString& name, const QString& baseName, Factory factory, Upcast upcast,
                       std::type_index type) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // Every launch registers the same classes again: an entry already made
    // for this class under this name and base stays as it is.
    if (registered(r, type, name, baseName, upcast)) return;
    r.byName.insert(name, Entry{baseName, std::move(factory), upcast, type});
    // byName.insert replaces an entry of the same name, and byType follows the last name added for
    // a type, so a later registration wins.
    r.byType.insert_or_assign(type, name);
}

bool TypeRegistry::holds(std::type_index type, QAnyStringView name, QAnyStringView baseName, Upcast upcast) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return registered(r, type, name, baseName, upcast);
}

bool TypeRegistry::contains(const QString& name) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.byName.contains(name);
}

bool TypeRegistry::isKindOf(const QString& name, const QString& kindName) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    QString current = name;
    // Bounded walk: a mistaken cycle in registrations cannot hang us.
    for (int depth = 0; depth < 64; ++depth) {
        auto it = r.byName.constFind(current);
        if (it == r.byName.cend()) return false;
        // Checked after the lookup, so a name that is not registered is never a kind, even of
        // itself.
        if (current == kindName) return true;
        if (it->base == current) return false;
        current = it->base;
    }
    return false;
}

QString TypeRegistry::nameOf(std::type_index type) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.byType.find(type);
    return it == r.byType.end() ? QString() : it->second;
}

std::shared_ptr<void> TypeRegistry::make(const QString& name) {
    Factory factory;
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        auto it = r.byName.constFind(name);
        if (it == r.byName.cend()) return nullptr;
        // The factory is copied under the lock and called after it is released, so a factory may
        // use the registry itself without blocking on the non-recursive mutex.
        factory = it->factory;
    }
    return factory ? factory() : nullptr;
}

void* TypeRegistry::castTo(const QString& name, const QString& kindName, void* object) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    QString current = name;
    for (int depth = 0; depth < 64 && object; ++depth) {
        // Unlike isKindOf, the name is compared before the lookup, so castTo(name, name, p)
        // returns p even when name is not registered; a null object ends the loop and gives
        // nullptr.
        if (current == kindName) return object;
        auto it = r.byName.constFind(current);
        if (it == r.byName.cend() || it->base == current) return nullptr;
        object = it->upcast(object);
        current = it->base;
    }
    return nullptr;
}
