#include "shell/stores/RoleDataRefresh.h"

#include "api/client/FileTransferTools.h"
#include "platform/foundation/BackgroundQueue.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/persistence/KeyValueCache.h"
#include "shell/stores/CacheRoleModel.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

QString RoleDataRefresh::saveTimeKey() {
    return QStringLiteral("CacheRoleDataSaveTime");
}

QDateTime RoleDataRefresh::lastSaveTime() {
    return KeyValueCache::shared()->get(saveTimeKey()).toDate();
}

void RoleDataRefresh::didReplaceRoles() {
    KeyValueCache::shared()->set(saveTimeKey(), Clock::wallNow(), KeyValueCache::never);
}

bool RoleDataRefresh::replaceWithData(const QByteArray& data) {
    const auto roles = CacheRoleModel::rolesWithData(data);
    if (!roles) {
        qCWarning(logStore) << "role file is not a JSON array; table kept";
        return false;
    }
    // A well-formed empty array is the server's word that there are no
    // roles: it replaces the table and counts as this week's download. An
    // array of things that are no roles is a broken file.
    if (roles->isEmpty() && !QJsonDocument::fromJson(data).array().isEmpty()) {
        qCWarning(logStore) << "role file holds no roles; table kept";
        return false;
    }
    if (!CacheRoleModel::replaceWithArray(*roles)) return false;
    didReplaceRoles();
    return true;
}

void RoleDataRefresh::updateRoleInfoData(Finished finished) {
    auto done = std::make_shared<Finished>(std::move(finished));
    FileTransferTools::DownloadRoleInfoData(
        nullptr, [done](const QByteArray& data, const std::optional<Error>& error, bool) {
            if (error || data.isNull()) {
                if (error) qCDebug(logStore) << "role download failed" << *error;
                if (*done) (*done)(false);
                return;
            }
            runInBackground([data] { return replaceWithData(data); },
                            [done](bool replaced) {
                                // Here rather than in the background step: the main thread's
                                // connection must see the new rows before it would take them.
                                if (replaced) CacheRoleModel::prepareSearch();
                                if (*done) (*done)(replaced);
                            });
        });
}
