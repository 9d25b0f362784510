/*
 * Helps category picker tests. roleType, roleTypes and namesOf build and read RoleTypeModel lists.
 * StoreOwners listens for kSelectedRoleTypeNotification and applies add, delete and order actions
 * to the home and essence lists that HomeCacheTool keeps, then may post an update for that
 * category. SelectionLog records every such message as one line. Both observe the default
 * NotificationCenter under their own Lifetime member, and both must be made before the pickers
 * whose messages they handle.
 */
#pragma once
// Store owners for picker tests: they apply selection messages to the home
// and essence stores as the column editor and the essence list do.
#include "api/records/RoleTypeModel.h"
#include "feed/CategorySelection.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/NotificationCenter.h"
#include "shell/contracts/NotificationNames.h"
#include "shell/stores/HomeCacheTool.h"

#include <QtCore/QStringList>

namespace picker_support {

// A null id becomes "t-" plus the name, so two types made from the same name get the same id.
inline std::shared_ptr<RoleTypeModel> roleType(const QString& name, const QString& id = QString()) {
    auto type = std::make_shared<RoleTypeModel>();
    type->setName(name);
    type->setId(id.isNull() ? QStringLiteral("t-") + name : id);
    return type;
}

inline RoleTypeList roleTypes(const QStringList& names) {
    RoleTypeList list;
    for (const auto& n : names) list.append(roleType(n));
    return list;
}

inline QStringList namesOf(const RoleTypeList& list) {
    QStringList names;
    for (const auto& t : list) names << t->name();
    return names;
}

// Registered before any picker, as the real owners are.
class StoreOwners {
public:
    StoreOwners() {
        auto& center = NotificationCenter::defaultCenter();
        // Logs "owner <category> <action>" for every message before applying it, whichever
        // category it names.
        center.addObserver(lifetime, kSelectedRoleTypeNotification, [this](const Notification& note) {
            const QString key = note.userInfo.value(kSelectedRoleTypeNotificationCategoryKey).toString();
            const QString action = note.userInfo.value(kSelectedRoleTypeNotificationActionKey).toString();
            log << QStringLiteral("owner %1 %2").arg(key, action);
            // The home store is changed only while ownsHome is set; essence messages are always
            // applied.
            if (key == CategorySelection::homeCategory() && ownsHome) applyHome(note, action);
            if (key == CategorySelection::essenceCategory()) applyEssence(note, action);
        });
    }
    bool postUpdates = true;
    bool ownsHome = true;  // off where the column editor owns the home store
    QStringList log;
    Lifetime lifetime;

private:
    void applyHome(const Notification& note, const QString& action) {
        RoleTypeList store = HomeCacheTool::categoryList();
        // Add skips a type whose id is already stored. Delete instead matches with sameCategory
        // and removes only the first match.
        if (action == CategorySelection::addAction()) {
            auto type = note.object<RoleTypeModel>();
            for (const auto& t : store)
                if (t->id() == type->id()) return;
            store.append(type);
        } else if (action == CategorySelection::deleteAction()) {
            auto type = note.object<RoleTypeModel>();
            for (qsizetype i = 0; i < store.size(); ++i)
                if (CategorySelection::sameCategory(*store[i], *type)) {
                    store.removeAt(i);
                    break;
                }
        } else if (action == CategorySelection::orderAction()) {
            // Order reads both indexes from the object map and drops the message if either is out
            // of range. For example, from 0 to 2 turns [A, B, C] into [B, C, A]. A move is saved
            // but posts no update, unlike add and delete.
            const auto map = note.objectMap();
            const qsizetype from = map.value(CategorySelection::fromIndexKey()).toLongLong();
            const qsizetype to = map.value(CategorySelection::toIndexKey()).toLongLong();
            if (from < 0 || to < 0 || from >= store.size() || to >= store.size()) return;
            store.move(from, to);
            HomeCacheTool::saveCategoryList(store);
            return;
        }
        // Any other action saves the list unchanged and still posts an update when postUpdates is
        // set.
        HomeCacheTool::saveCategoryList(store);
        if (postUpdates) CategorySelection::postUpdate(CategorySelection::homeCategory());
    }
    void applyEssence(const Notification& note, const QString& action) {
        RoleTypeList store = HomeCacheTool::essenceCategoryList();
        // Essence add appends with no duplicate check. A message with no type object, or with the
        // order action, saves the list unchanged and still posts.
        auto type = note.object<RoleTypeModel>();
        if (action == CategorySelection::addAction() && type) store.append(type);
        if (action == CategorySelection::deleteAction() && type)
            for (qsizetype i = 0; i < store.size(); ++i)
                if (CategorySelection::sameCategory(*store[i], *type)) {
                    store.removeAt(i);
                    break;
                }
        HomeCacheTool::saveEssenceCategoryList(store);
        if (postUpdates) CategorySelection::postUpdate(CategorySelection::essenceCategory());
    }
};

// Every selection message, in order.
class SelectionLog {
public:
    // Writes into the given list when there is one, so several logs can share one ordered record;
    // otherwise it writes into own.
    explicit SelectionLog(QStringList* shared = nullptr) : sink(shared ? shared : &own) {
        NotificationCenter::defaultCenter().addObserver(
            lifetime, kSelectedRoleTypeNotification, [this](const Notification& note) {
                const QString action = note.userInfo.value(kSelectedRoleTypeNotificationActionKey).toString();
                QString what;
                // `what` is the type's name. A non-empty object map replaces it with "from>to", so
                // a move reads "<action> <category> 0>2".
                if (auto t = note.object<RoleTypeModel>()) what = t->name();
                const auto map = note.objectMap();
                if (!map.isEmpty())
                    what = QStringLiteral("%1>%2")
                               .arg(map.value(CategorySelection::fromIndexKey()).toLongLong())
                               .arg(map.value(CategorySelection::toIndexKey()).toLongLong());
                *sink << QStringLiteral("%1 %2 %3")
                             .arg(action,
                                  note.userInfo.value(kSelectedRoleTypeNotificationCategoryKey).toString(),
                                  what);
            });
    }
    QStringList own;
    // Points at either own or the caller's list, as chosen in the constructor.
    QStringList* sink;
    Lifetime lifetime;
};

}  // namespace picker_support
