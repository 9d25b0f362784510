#pragma once
#include "feed/RoleTypeList.h"

#include <QtCore/QString>

class RoleTypeModel;

// The category selection messages shared by every picker and every store
// owner (the home column editor, the essence list). Pickers never write a
// store: they post kSelectedRoleTypeNotification; the owner applies it,
// saves, and posts kUpdateSelectedRoleTypeNotification. Both go through
// NotificationCenter::defaultCenter(), synchronously, in registration order,
// and an owner registers before the pickers of its store.
namespace CategorySelection {

inline QString homeCategory() {
    return QStringLiteral("KCategoryHome");
}
inline QString essenceCategory() {
    return QStringLiteral("KCategoryEssence");
}
inline QString addAction() {
    return QStringLiteral("add");
}
inline QString deleteAction() {
    return QStringLiteral("delete");
}
inline QString orderAction() {
    return QStringLiteral("order");
}
// Keys of the map an "order" message carries: store positions, the fixed
// home columns not counted.
inline QString fromIndexKey() {
    return QStringLiteral("fromIndex");
}
inline QString toIndexKey() {
    return QStringLiteral("toIndex");
}

constexpr int storeLimit = 12;
inline QString limitMessage() {
    return QStringLiteral("最多添加12个");
}

// Two role types are one category when their names or their ids are equal;
// an absent or empty name or id equals nothing (fixed columns have no id).
bool sameCategory(const RoleTypeModel& a, const RoleTypeModel& b);
bool containsCategory(const RoleTypeList& list, const RoleTypeModel& type);

// The store of a category key; any other key, or a missing file, is empty.
RoleTypeList storeForKey(const QString& key);

// Whether a picker of this key may post "add": false (and the limit toast
// shown) while the store holds storeLimit entries or more.
bool mayAdd(const QString& key);

// The types whose names the text finds, pinyin included, in list order.
RoleTypeList searchByName(const RoleTypeList& list, const QString& text);

void postSelection(const QString& action, const QString& key, const std::shared_ptr<RoleTypeModel>& type);
void postOrder(const QString& key, qint64 fromIndex, qint64 toIndex);
void postUpdate(const QString& key);

}  // namespace CategorySelection
