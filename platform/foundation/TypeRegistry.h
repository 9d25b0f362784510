#pragma once

#include <QtCore/QString>
#include <functional>
#include <memory>
#include <typeindex>

// Maps a class name to a factory and knows which registered class derives from
// which, so a name read from a file or a table can be created and kind-checked.
// Register a class with ZEPH_REGISTER_TYPE(Class, Base) in its source file (Base
// is Class itself for a root), or call registerType<Class, Base>() before use.
// Classes need a public default constructor reachable by std::make_shared, or
// a factory passed to add(). Unknown names give nothing.
class TypeRegistry {
public:
    // Makes an instance; the pointer addresses the most-derived object.
    using Factory = std::function<std::shared_ptr<void>()>;
    // Turns a pointer to the class into a pointer to its direct registered base.
    using Upcast = void* (*)(void*);

    static void add(const QString& name, const QString& baseName, Factory factory, Upcast upcast,
                    std::type_index type);

    static bool contains(const QString& name);
    // True when `name` is `kindName` or derives from it through registered bases.
    static bool isKindOf(const QString& name, const QString& kindName);
    // The registered name of a dynamic type, or a null string.
    static QString nameOf(std::type_index type);

    // Creates `name` and hands it back as T, or nullptr when the name is unknown
    // or is not a kind of T's registered name.
    template <class T>
    static std::shared_ptr<T> create(const QString& name) {
        const QString base = nameOf(typeid(T));
        if (base.isNull() || !isKindOf(name, base)) return nullptr;
        auto raw = make(name);
        if (!raw) return nullptr;
        void* p = castTo(name, base, raw.get());
        return std::shared_ptr<T>(raw, static_cast<T*>(p));
    }

    template <class T>
    static QString nameOfObject(const T& object) {
        return nameOf(typeid(object));
    }

private:
    static std::shared_ptr<void> make(const QString& name);
    // Walks the registered bases from `name` up to `kindName`, adjusting `object`.
    static void* castTo(const QString& name, const QString& kindName, void* object);
};

template <class T, class Base>
void registerType(const char* name, const char* baseName);

namespace type_registry_detail {
template <class T, class Base>
struct Registrar {
    Registrar(const char* name, const char* baseName) {
        static_assert(std::is_base_of_v<Base, T>);
        TypeRegistry::add(
            QString::fromLatin1(name), QString::fromLatin1(baseName),
            [] { return std::static_pointer_cast<void>(std::make_shared<T>()); },
            [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); }, typeid(T));
    }
};
}  // namespace type_registry_detail

template <class T, class Base>
void registerType(const char* name, const char* baseName) {
    type_registry_detail::Registrar<T, Base> r(name, baseName);
}

#define ZEPH_REGISTER_TYPE(Class, Base) \
    static const ::type_registry_detail::Registrar<Class, Base> zephRegistrar_##Class(#Class, #Base)
