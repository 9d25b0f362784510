/*
 * Keeps three keyed archives in the documents folder (account, administrator ids, last cosplay
 * role) and rewrites or reads each one whole on every call. Record types are registered before
 * archiving or reading objects, so the archiver can name and rebuild them; the plain string list
 * is archived without that step. The avatar helpers draw a random tag and map any tag onto a
 * built-in image name.
 */
#include "shell/stores/UserAccountTool.h"

#include "api/records/DefaultAvatar.h"
#include "api/records/RoleModel.h"
#include "api/records/UserModel.h"
#include "platform/foundation/Random.h"
#include "platform/persistence/KeyedArchiver.h"
#include "platform/persistence/KeyedUnarchiver.h"
#include "platform/persistence/Sandbox.h"
#include "platform/ui/UIImage.h"

namespace {

QString accountPath() {
    return Sandbox::documentPath(QStringLiteral("account.data"));
}
QString adminIdsPath() {
    return Sandbox::documentPath(QStringLiteral("adminIds.data"));
}
QString cosplayPath() {
    return Sandbox::documentPath(QStringLiteral("cosplay.data"));
}

}  // namespace

void UserAccountTool::saveUserAccount(const std::shared_ptr<UserModel>& user) {
    // Registration comes first so the archiver knows the user record classes when it writes the
    // object graph.
    registerUserRecordTypes();
    KeyedArchiver::archiveRootObject(user, accountPath());
}

std::shared_ptr<UserModel> UserAccountTool::userAccount() {
    registerUserRecordTypes();
    return KeyedUnarchiver::unarchiveObjectWithFile(accountPath()).toObject<UserModel>();
}

void UserAccountTool::clearAccount() {
    // The file is overwritten with an empty value, not removed.
    KeyedArchiver::archiveRootObject(ArchiveValue(), accountPath());
}

void UserAccountTool::saveAdminIds(const QStringList& userIds) {
    KeyedArchiver::archiveRootObject(userIds, adminIdsPath());
}

QStringList UserAccountTool::adminIds() {
    // Read from disk on each call, so every isAdminWithUserId test reads the file too.
    return KeyedUnarchiver::unarchiveObjectWithFile(adminIdsPath()).toStringList();
}

void UserAccountTool::clearAdminIds() {
    KeyedArchiver::archiveRootObject(ArchiveValue(), adminIdsPath());
}

bool UserAccountTool::isAdminWithUserId(const QString& userId) {
    // This check runs before the lookup, so an empty entry in the list can never make an absent id
    // an administrator.
    if (userId.isEmpty()) return false;
    return adminIds().contains(userId);
}

void UserAccountTool::savenNearestCosPlayRole(const std::shared_ptr<RoleModel>& role) {
    registerRoleRecordTypes();
    KeyedArchiver::archiveRootObject(role, cosplayPath());
}

std::shared_ptr<RoleModel> UserAccountTool::nearestCosPlayRole() {
    registerRoleRecordTypes();
    return KeyedUnarchiver::unarchiveObjectWithFile(cosplayPath()).toObject<RoleModel>();
}

QString UserAccountTool::getTag() {
    // A number drawn uniformly against DefaultAvatar::kCount, turned into its decimal text, which
    // is the form of tag that answers carry.
    return QString::number(Random::shared().uniform(DefaultAvatar::kCount));
}

QString UserAccountTool::getHeadImageNameWithTag(const QString& tag) {
    return DefaultAvatar::imageNameForTag(tag);
}

UIImage UserAccountTool::getHeadImage() {
    // Uses the same draw as getTag(), then resolves it the same way a stored tag would be
    // resolved.
    return getHeadImageWithTag(getTag());
}

UIImage UserAccountTool::getHeadImageWithTag(const QString& tag) {
    // The name always comes from DefaultAvatar::imageNameForTag, so any tag, including one sent by
    // the server, ends up as a built-in image name.
    return UIImage::imageNamed(getHeadImageNameWithTag(tag));
}
