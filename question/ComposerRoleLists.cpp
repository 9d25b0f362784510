/*
 * Supplies the role lists for the composer's keyboard, all through static functions. Default roles
 * are decoded from a bundled JSON resource, and a random handful of them is picked as
 * recommendations. The common roles come from HomeCacheTool and are padded with add-slots.
 * `loadPlays` asks the server for plays left and writes them into the same RoleModel objects it
 * was given, so every list holding those pointers sees the new counts.
 */
#include "question/ComposerRoleLists.h"

#include "api/client/APITools.h"
#include "api/records/RecordMapper.h"
#include "api/records/RoleModel.h"
#include "api/records/UserModel.h"
#include "api/replies/GetCosplayRoleInfoListResult.h"
#include "api/requests/GetCosplayRoleInfoListParam.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/persistence/Bundle.h"
#include "shell/AppDelegate.h"
#include "shell/stores/HomeCacheTool.h"

#include <QtCore/QJsonArray>

ComposerRoleLists::Roles ComposerRoleLists::defaultRoles() {
    Roles roles;
    const auto json = Bundle::jsonResource(QStringLiteral("DefaultRole.json"));
    // A failed read or a non-array top level gives an empty list; entries that are not objects, or
    // that fail to decode, are skipped one by one.
    if (!json.ok() || !json.value().isArray()) return roles;
    for (const QJsonValue& item : json.value().toArray()) {
        if (!item.isObject()) continue;
        if (auto role = RecordMapper::decode<RoleModel>(item)) roles.append(role);
    }
    return roles;
}

ComposerRoleLists::Roles ComposerRoleLists::drawRecommendedRoles(const Roles& roles) {
    // For example, 12 roles give a pool of 12 and want 5; 3 roles give 3 and want 3; an empty list
    // wants 0, so the loop never runs. Because wanted never exceeds the pool, enough distinct
    // indices exist for the loop to end.
    const qint64 pool = qMin<qint64>(kRecommendedPool, roles.size());
    const qint64 wanted = qMin<qint64>(kRecommendedCount, pool);
    QList<qint64> picked;
    // Draws over the whole pool, so every role is as likely; a role drawn
    // again is skipped. Ends once the pool is used up or five are picked.
    while (picked.size() < wanted) {
        const qint64 index = Random::shared().uniform(pool);
        if (!picked.contains(index)) picked.append(index);
    }
    Roles out;
    // The output keeps the order in which the indices were drawn, not the input order.
    for (qint64 index : picked) out.append(roles.at(index));
    return out;
}

std::shared_ptr<RoleModel> ComposerRoleLists::emptyCommonRole() {
    auto role = std::make_shared<RoleModel>();
    role->sourceType = RoleModel::kAddSlot;
    role->setRoleName(QStringLiteral("添加"));
    role->setPhotoUrl(QStringLiteral("plus"));
    return role;
}

ComposerRoleLists::Roles ComposerRoleLists::paddedCommonRoles() {
    Roles roles;
    // Null entries are dropped before padding. Padding only adds, so a store holding more than six
    // roles keeps all of them.
    for (const auto& role : HomeCacheTool::commonRoleArray())
        if (role) roles.append(role);
    while (roles.size() < kCommonSlots) roles.append(emptyCommonRole());
    return roles;
}

void ComposerRoleLists::loadPlays(const std::weak_ptr<const void>& owner, const Roles& roles,
                                  std::function<void(const Roles&)> done) {
    // Signed out, no request is made and `done` is never called.
    if (!AppDelegate::isLogin()) return;
    QStringList ids;
    QStringList names;
    for (const auto& role : roles) {
        // A role without an id or a name is left out of the request but still handed to `done`,
        // with its count unchanged. The ids and the names are appended together, so they stay
        // aligned by position.
        if (!role || role->id.isEmpty() || role->roleName().isEmpty()) continue;
        ids.append(role->id);
        names.append(role->roleName());
    }
    auto request = GetCosplayRoleInfoListParam::paramWithRoleIds(
        ids.join(QLatin1Char(',')), names.join(QLatin1Char(',')), AppDelegate::user()->userid);
    APITools::getCosplayRoleInfoListWithParam(
        request,
        weakGuard(
            owner,
            [roles, done = std::move(done)](const std::shared_ptr<GetCosplayRoleInfoListResult>& result) {
                // A null result still calls `done`, with the counts unchanged.
                if (result) {
                    for (const auto& replied : result->data) {
                        if (!replied || replied->id.isEmpty()) continue;
                        for (const auto& role : roles)
                            if (role && role->id == replied->id) role->canusecount = replied->canusecount;
                    }
                }
                done(roles);
            }),
        APITools::ignoreFailure());
}
