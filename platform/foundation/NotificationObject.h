#pragma once

#include <QtCore/QVariant>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>

class Notification;

// The object of a post: nothing, a record (any std::shared_ptr, e.g. the
// control that changed) or a string-keyed map. Converts implicitly from each,
// so post(name, field) and post(name, QVariantMap{...}) read naturally.
class NotificationObject {
public:
    NotificationObject() = default;
    NotificationObject(std::nullptr_t) {}
    NotificationObject(QVariantMap map) : map_(std::move(map)), isMap_(true) {}
    template <class T>
    NotificationObject(const std::shared_ptr<T>& record) {
        if (!record) return;
        using Plain = std::remove_cv_t<T>;
        posted_ = std::const_pointer_cast<Plain>(record);
        postedType_ = &typeid(Plain);
        identity_ = identityOf(record.get());
        if constexpr (std::is_polymorphic_v<T>) {
            ownType_ = &typeid(*record);
        } else {
            ownType_ = postedType_;
        }
    }

    // The identity an object is compared by: the address of its most derived
    // part, so a pointer to any of its bases gives the same value.
    template <class T>
    static const void* identityOf(T* p) {
        if constexpr (std::is_polymorphic_v<T>) {
            return p ? dynamic_cast<const void*>(p) : nullptr;
        } else {
            return static_cast<const void*>(p);
        }
    }

private:
    friend class Notification;
    std::shared_ptr<void> posted_;  // addresses the object as the type it was posted as
    const std::type_info* postedType_ = nullptr;
    const std::type_info* ownType_ = nullptr;  // its own (most derived) class
    const void* identity_ = nullptr;           // its most derived address
    QVariantMap map_;
    bool isMap_ = false;
};
