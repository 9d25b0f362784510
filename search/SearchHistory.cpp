#include "search/SearchHistory.h"

#include "api/records/RoleModel.h"
#include "platform/persistence/KeyedArchiver.h"
#include "platform/persistence/KeyedUnarchiver.h"
#include "platform/persistence/Sandbox.h"

QString SearchHistory::fileName() {
    return QStringLiteral("keyword.data");
}

QList<std::shared_ptr<RoleModel>> SearchHistory::keyWords() {
    registerRoleRecordTypes();
    return KeyedUnarchiver::unarchiveObjectWithFile(Sandbox::documentPath(fileName())).toObjects<RoleModel>();
}

bool SearchHistory::save(const QString& name, Order order) {
    auto history = keyWords();
    for (const auto& entry : history)
        if (entry && entry->rolename() == name) return false;
    auto entry = std::make_shared<RoleModel>();
    entry->setRolename(name);
    if (order == Order::newestFirst)
        history.prepend(entry);
    else
        history.append(entry);
    KeyedArchiver::archiveRootObject(history, Sandbox::documentPath(fileName()));
    return true;
}

// An empty list rather than no root: it reads as no history all the same, and
// the file stays a readable store.
void SearchHistory::clear() {
    KeyedArchiver::archiveRootObject(QList<std::shared_ptr<RoleModel>>(), Sandbox::documentPath(fileName()));
}
