#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>

class RoleModel;
class UIImage;
class UserModel;

// The archives about the person using the device: the logged-in account, the
// administrator ids and the role last used to answer; and the default avatar
// names. Class operations only; every call reads or writes its archive file in
// the documents folder at once. A missing or unreadable file reads as nothing;
// a failed write leaves the previous file.
class UserAccountTool {
public:
    UserAccountTool() = delete;

    // "account.data": the logged-in account (never its password). Saving null
    // is a logout; read through AppDelegate::user() to follow the login state.
    static void saveUserAccount(const std::shared_ptr<UserModel>& user);
    // The archived account, or null.
    static std::shared_ptr<UserModel> userAccount();
    // The local logout.
    static void clearAccount();

    // "adminIds.data": the administrators' user ids, as last fetched. Saving
    // an empty list (or clearing) leaves no administrators.
    static void saveAdminIds(const QStringList& userIds);
    static QStringList adminIds();
    static void clearAdminIds();
    // True when `userId` is on the list. An absent or empty id is nobody and
    // never an administrator, even if the list holds an empty entry.
    static bool isAdminWithUserId(const QString& userId);

    // "cosplay.data": the role last chosen in the answer composer, or null.
    static void savenNearestCosPlayRole(const std::shared_ptr<RoleModel>& role);
    static std::shared_ptr<RoleModel> nearestCosPlayRole();

    // Default avatars "headicon_0" .. "headicon_21" stand in for users
    // without a portrait; answers carry the number as a tag ("5").
    // A new random tag, "0" to "21".
    static QString getTag();
    // "headicon_<tag>"; a tag that names no default avatar gives the
    // placeholder picture's name.
    static QString getHeadImageNameWithTag(const QString& tag);
    // A default avatar picked at random (the same draw as getTag()).
    static UIImage getHeadImage();
    // The picture getHeadImageNameWithTag() names: a tag from the server can
    // only pick one of the built-in avatars or the placeholder.
    static UIImage getHeadImageWithTag(const QString& tag);
};
