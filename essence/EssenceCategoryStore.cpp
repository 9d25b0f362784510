/*
 * Lets several open essence screens share one stored list of followed categories. Each store joins
 * a registry keyed by rising serial numbers, and only the store with the smallest live serial
 * writes changes through HomeCacheTool. A screen calls join, then passes each picker message to
 * apply, which checks the category key, hands add, delete or order to the static editors, and
 * posts the update message in every case. Each editor loads the cached list, changes its copy and
 * saves the whole list back.
 */
#include "essence/EssenceCategoryStore.h"
#include "shell/contracts/NotificationNames.h"

#include "api/records/RoleTypeModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "shell/stores/HomeCacheTool.h"

#include <map>

namespace {

// The pickers' messages (the same names the home column editor answers).
const QString kEcsEssenceCategory = QStringLiteral("KCategoryEssence");
const QString kEcsFromIndexKey = QStringLiteral("fromIndex");
const QString kEcsToIndexKey = QStringLiteral("toIndex");

// One category when the names or the ids are equal; an empty name or id
// equals nothing.
bool ecsSameCategory(const RoleTypeModel& a, const RoleTypeModel& b) {
    const QString name = a.name();
    if (!name.isEmpty() && name == b.name()) return true;
    const QString id = a.id();
    return !id.isEmpty() && id == b.id();
}

// The joined screens, oldest first. Never destroyed: a screen kept by a
// window that outlives main() still leaves this on its way out.
std::map<quint64, const EssenceCategoryStore*>& ecsJoined() {
    static auto* joined = new std::map<quint64, const EssenceCategoryStore*>();
    return *joined;
}
// Pre-incremented from 0, so the first serial is 1 and 0 means not joined; serials are never
// reused, so the map's order is join order.
quint64 ecsNextSerial = 0;

}  // namespace

EssenceCategoryStore::~EssenceCategoryStore() {
    // A store that never joined has serial 0 and nothing to erase; erasing a joined one passes the
    // writing role to the next-oldest store.
    if (serial_) ecsJoined().erase(serial_);
}

void EssenceCategoryStore::join() {
    // A second join keeps the first serial, so a screen cannot move itself to the back of the
    // line.
    if (serial_) return;
    serial_ = ++ecsNextSerial;
    ecsJoined()[serial_] = this;
}

bool EssenceCategoryStore::appliesToStore() const {
    // The map's first entry holds the smallest serial, which is the oldest store still alive.
    return serial_ && !ecsJoined().empty() && ecsJoined().begin()->second == this;
}

void EssenceCategoryStore::apply(const Notification& note) {
    const QString action = note.userInfo.value(kSelectedRoleTypeNotificationActionKey).toString();
    const QString key = note.userInfo.value(kSelectedRoleTypeNotificationCategoryKey).toString();
    if (key == kEcsEssenceCategory && appliesToStore()) {
        if (action == QLatin1String("add"))
            addSelectedType(note.object<RoleTypeModel>());
        else if (action == QLatin1String("delete"))
            deleteSelectedType(note.object<RoleTypeModel>());
        else if (action == QLatin1String("order"))
            orderSelectedType(note.objectMap());
    }
    // Posted even when the key did not match or this store did not write, so the update message
    // goes out once for each apply call.
    NotificationCenter::defaultCenter().post(
        kUpdateSelectedRoleTypeNotification, {},
        {{kSelectedRoleTypeNotificationCategoryKey, kEcsEssenceCategory}});
}

void EssenceCategoryStore::addSelectedType(const std::shared_ptr<RoleTypeModel>& type) {
    if (!type) return;
    auto list = HomeCacheTool::essenceCategoryList();
    for (const auto& entry : list)
        if (entry && ecsSameCategory(*entry, *type)) return;
    list << type;
    HomeCacheTool::saveEssenceCategoryList(list);
}

void EssenceCategoryStore::deleteSelectedType(const std::shared_ptr<RoleTypeModel>& type) {
    if (!type) return;
    auto list = HomeCacheTool::essenceCategoryList();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const auto& entry = list[i];
        if (entry && ecsSameCategory(*entry, *type)) {
            // Only the first match is removed; the break also stops the loop from skipping the
            // entry that has just moved into index i.
            list.removeAt(i);
            break;
        }
    }
    HomeCacheTool::saveEssenceCategoryList(list);
}

void EssenceCategoryStore::orderSelectedType(const QVariantMap& positions) {
    bool fromOk = false, toOk = false;
    const qint64 from = positions.value(kEcsFromIndexKey).toLongLong(&fromOk);
    const qint64 to = positions.value(kEcsToIndexKey).toLongLong(&toOk);
    auto list = HomeCacheTool::essenceCategoryList();
    const qint64 count = list.size();
    // Indices that are missing, not numbers or out of range leave the list unsaved. With 3
    // categories, from 0 to 2 moves the first one to the end, while a to of 3 is ignored.
    if (!fromOk || !toOk || from < 0 || to < 0 || from >= count || to >= count) return;
    list.move(from, to);
    HomeCacheTool::saveEssenceCategoryList(list);
}
