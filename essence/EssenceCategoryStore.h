#pragma once

#include <QtCore/QVariantMap>

#include <memory>

class Notification;
class RoleTypeModel;

// The essence screens' hold on the followed essence categories: every open
// essence screen hears the pickers' messages, but only the oldest one that
// joined applies them to the store, so a message changes the store once
// however many of them are open. Each message is then answered with the
// update message, whoever applied it.
class EssenceCategoryStore {
public:
    EssenceCategoryStore() = default;
    ~EssenceCategoryStore();
    EssenceCategoryStore(const EssenceCategoryStore&) = delete;
    EssenceCategoryStore& operator=(const EssenceCategoryStore&) = delete;

    // Takes a place among the open screens (once).
    void join();
    bool appliesToStore() const;
    // "add", "delete" and "order" of the essence key to the store (when this
    // one applies them), then kUpdateSelectedRoleTypeNotification.
    void apply(const Notification& note);

    // A category already followed (same name or same id) is not added again.
    static void addSelectedType(const std::shared_ptr<RoleTypeModel>& type);
    // Removes the first followed category with the same name or id.
    static void deleteSelectedType(const std::shared_ptr<RoleTypeModel>& type);
    static void orderSelectedType(const QVariantMap& positions);

private:
    quint64 serial_ = 0;
};
