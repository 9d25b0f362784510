// The role file: a downloaded JSON array loaded into a role table of its own
// (a scratch sandbox). A file that is no array, or an array of no roles that
// is not empty, leaves the table alone; one that loads is in the table as it
// was read, and each role is found again by its own name.

#include "fuzz/FuzzSupport.h"
#include "platform/persistence/Sandbox.h"
#include "shell/stores/CacheRoleModel.h"
#include "shell/stores/RoleDataRefresh.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

namespace {

bool rolesFuzzSame(const CacheRoleModel& a, const CacheRoleModel& b) {
    return a.id == b.id && a.categoryId == b.categoryId && a.url == b.url && a.name == b.name;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::startApplication();
    Sandbox::setRoot(fuzz_support::scratchFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz_support::bytesOf(data, size);
    const auto parsed = CacheRoleModel::rolesWithData(bytes);
    if (!RoleDataRefresh::replaceWithData(bytes)) return 0;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (!parsed || (parsed->isEmpty() && !(doc.isArray() && doc.array().isEmpty())))
        fuzz_support::fail("a role file was taken that the parser refuses", bytes);

    // A search lists the roles that have a name (a nameless one is stored but
    // can never be suggested).
    CacheRoleModel::List named;
    for (const auto& role : *parsed)
        if (!role->name.isNull()) named.append(role);
    const CacheRoleModel::List stored = CacheRoleModel::findWithName(QString());
    if (stored.size() != named.size())
        fuzz_support::fail("the role table holds another number of roles", bytes);
    for (qsizetype i = 0; i < stored.size(); ++i)
        if (!rolesFuzzSame(*stored[i], *named.at(i)))
            fuzz_support::fail("a role changed on its way into the table", bytes);
    // Typing a role's whole name suggests that role.
    for (qsizetype i = 0; i < qMin<qsizetype>(stored.size(), 3); ++i) {
        bool found = false;
        for (const auto& hit : CacheRoleModel::findWithName(stored[i]->name))
            found = found || rolesFuzzSame(*hit, *stored[i]);
        if (!found) fuzz_support::fail("a role is not found by its own name", stored[i]->name.toUtf8());
    }
    return 0;
}
