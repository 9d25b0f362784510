#pragma once

#include "platform/foundation/NotificationObject.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <memory>
#include <type_traits>
#include <typeinfo>

// One posted message: a name, an optional object and a string-keyed userInfo
// of strings, numbers and records. A record in userInfo is a std::shared_ptr
// stored with QVariant::fromValue and read back with record<T>():
//
//   center.post("StateChanged", {}, {{"StateKey", 1u}});
//   note.userInfo.value("StateKey").toUInt();
//   center.post(name, {}, {{"KPostHonorData", QVariant::fromValue(honor)}});
//   note.record<HonorModel>("KPostHonorData");
class Notification {
public:
    Notification() = default;
    Notification(QString name, NotificationObject object = {}, QVariantMap userInfo = {})
        : name(std::move(name)), userInfo(std::move(userInfo)), object_(std::move(object)) {}

    QString name;
    QVariantMap userInfo;

    bool hasObject() const { return object_.posted_ || object_.isMap_; }
    // Who posted, as identity for sender filters: a record's address, else null.
    const void* sender() const { return object_.identity_; }
    // The object as a record of class T when T is the class it was posted as
    // or its own class; nullptr otherwise.
    template <class T>
    std::shared_ptr<T> object() const {
        using Plain = std::remove_cv_t<T>;
        if (!object_.posted_) return nullptr;
        if (*object_.postedType_ == typeid(Plain))
            return std::shared_ptr<T>(object_.posted_, static_cast<Plain*>(object_.posted_.get()));
        if (*object_.ownType_ == typeid(Plain))
            return std::shared_ptr<T>(object_.posted_,
                                      static_cast<Plain*>(const_cast<void*>(object_.identity_)));
        return nullptr;
    }
    // The object as a map; empty when it is not one.
    const QVariantMap& objectMap() const { return object_.map_; }

    // The record stored in userInfo under `key` as std::shared_ptr<T>, or
    // nullptr when there is none of that type.
    template <class T>
    std::shared_ptr<T> record(const QString& key) const {
        const QVariant v = userInfo.value(key);
        if (v.metaType() != QMetaType::fromType<std::shared_ptr<T>>()) return nullptr;
        return v.value<std::shared_ptr<T>>();
    }

private:
    NotificationObject object_;
};
