/*
 * Keeps the administrator ids in one archive file in the documents folder, and builds default
 * avatar names from random tags.
 */
#include "shell/UserAccountTool.h"

#include "platform/foundation/Random.h"
#include "platform/persistence/KeyedArchiver.h"
#include "platform/persistence/KeyedUnarchiver.h"
#include "platform/persistence/Sandbox.h"

namespace {

QString adminIdsPath() { return Sandbox::documentPath(QStringLiteral("adminIds.data")); }

}  // namespace

void UserAccountTool::saveAdminIds(const QStringList& userIds) {
    KeyedArchiver::archiveRootObject(userIds, adminIdsPath());
}

QStringList UserAccountTool::adminIds() { return KeyedUnarchiver::unarchiveObjectWithFile(adminIdsPath()).toStringList(); }

// Clearing writes an empty archive value over the file rather than removing it.
void UserAccountTool::clearAdminIds() { KeyedArchiver::archiveRootObject(ArchiveValue(), adminIdsPath()); }

bool UserAccountTool::isAdminWithUserId(const QString& userId) {
    if (userId.isEmpty()) return false;
    return adminIds().contains(userId);
}

// Draws from kHeadIconCount values, so each tag matches an avatar name that
// getHeadImageNameWithTag builds.
QString UserAccountTool::getTag() { return QString::number(Random::shared().uniform(kHeadIconCount)); }

QString UserAccountTool::getHeadImageNameWithTag(const QString& tag) { return QStringLiteral("headicon_") + tag; }
