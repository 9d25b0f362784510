#include "feed/CategorySelection.h"

#include "api/records/RoleTypeModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kits/Pinyin.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/TipLabel.h"

namespace CategorySelection {

bool sameCategory(const RoleTypeModel& a, const RoleTypeModel& b) {
    const QString nameA = a.name();
    if (!nameA.isEmpty() && nameA == b.name()) return true;
    const QString idA = a.id();
    return !idA.isEmpty() && idA == b.id();
}

bool containsCategory(const RoleTypeList& list, const RoleTypeModel& type) {
    for (const auto& entry : list)
        if (entry && sameCategory(*entry, type)) return true;
    return false;
}

RoleTypeList storeForKey(const QString& key) {
    if (key == homeCategory()) return HomeCacheTool::categoryList();
    if (key == essenceCategory()) return HomeCacheTool::essenceCategoryList();
    return {};
}

bool mayAdd(const QString& key) {
    if (storeForKey(key).size() < storeLimit) return true;
    TipLabel::showToastWithMessage(limitMessage(), 0.25f, TipLabel::locationMiddle);
    return false;
}

void postSelection(const QString& action, const QString& key, const std::shared_ptr<RoleTypeModel>& type) {
    NotificationCenter::defaultCenter().post(
        kSelectedRoleTypeNotification, type,
        {{kSelectedRoleTypeNotificationActionKey, action}, {kSelectedRoleTypeNotificationCategoryKey, key}});
}

void postOrder(const QString& key, qint64 fromIndex, qint64 toIndex) {
    NotificationCenter::defaultCenter().post(
        kSelectedRoleTypeNotification, QVariantMap{{fromIndexKey(), fromIndex}, {toIndexKey(), toIndex}},
        {{kSelectedRoleTypeNotificationActionKey, orderAction()},
         {kSelectedRoleTypeNotificationCategoryKey, key}});
}

void postUpdate(const QString& key) {
    NotificationCenter::defaultCenter().post(kUpdateSelectedRoleTypeNotification, {},
                                             {{kSelectedRoleTypeNotificationCategoryKey, key}});
}

RoleTypeList searchByName(const RoleTypeList& list, const QString& text) {
    return pinyin::search(
        list, [](const std::shared_ptr<RoleTypeModel>& t) { return t ? t->name() : QString(); }, text);
}

}  // namespace CategorySelection
