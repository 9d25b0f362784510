#pragma once

#include <QtCore/QAnyStringView>
#include <QtCore/QString>
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>

// Maps a class name to a factory and knows which registered class derives from
// which, so a name read from a file or a table can be created and kind-checked.
// Register a class with ZEPH_REGISTER_TYPE(Class, Base) in its source file (Base
// is Class itself for a root), or call registerType<Class, Base>() before use.
// Instances come from T::create() when the class has one returning its own
// type, else from a public default constructor; a class with neither (an
// abstract base) is known for kind checks but cannot be created. Unknown
// names give nothing.
class TypeRegistry {
public:
    // Makes an instance; the pointer addresses the most-derived object.
    using Factory = std::function<std::shared_ptr<void>()>;
    // Turns a pointer to the class into a pointer to its direct registered base.
    using Upcast = void* (*)(void*);

    static void add(const QString& name, const QString& baseName, Factory factory, Upcast upcast,
                    std::type_index type);

    // True when `type` is registered under `name` with `baseName` and `upcast`
    // already: registering it again would change nothing.
    static bool holds(std::type_index type, QAnyStringView name, QAnyStringView baseName, Upcast upcast);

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
// The same under a name held as a string (a contract's typeName()).
template <class T, class Base>
void registerType(const QString& name, const char* baseName);

namespace type_registry_detail {
template <class T, class Base>
struct Registrar {
    // Every launch registers the same classes again: that finds them there
    // without making a string or a factory.
    Registrar(const char* name, const char* baseName) {
        if (!TypeRegistry::holds(typeid(T), QLatin1StringView(name), QLatin1StringView(baseName), &upcast))
            add(QString::fromLatin1(name), baseName);
    }
    Registrar(const QString& name, const char* baseName) {
        if (!TypeRegistry::holds(typeid(T), name, QLatin1StringView(baseName), &upcast)) add(name, baseName);
    }

    static void* upcast(void* p) {
        static_assert(std::is_base_of_v<Base, T>);
        return static_cast<Base*>(static_cast<T*>(p));
    }

    static void add(const QString& name, const char* baseName) {
        TypeRegistry::add(name, QString::fromLatin1(baseName), factory(), &upcast, typeid(T));
    }

    // Classes built by their own T::create() use it; others are default
    // constructed; an abstract class or one with no usable constructor is
    // registered for kind checks only.
    static TypeRegistry::Factory factory() {
        if constexpr (requires {
                          { T::create() } -> std::convertible_to<std::shared_ptr<T>>;
                      }) {
            return [] { return std::static_pointer_cast<void>(std::shared_ptr<T>(T::create())); };
        } else if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            return [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        } else {
            return nullptr;
        }
    }
};
}  // namespace type_registry_detail

template <class T, class Base>
void registerType(const char* name, const char* baseName) {
    type_registry_detail::Registrar<T, Base> r(name, baseName);
}

template <class T, class Base>
void registerType(const QString& name, const char* baseName) {
    type_registry_detail::Registrar<T, Base> r(name, baseName);
}

#define ZEPH_REGISTER_TYPE(Class, Base) \
    static const ::type_registry_detail::Registrar<Class, Base> zephRegistrar_##Class(#Class, #Base)
