#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The archives about the person using the device: the administrator ids and
// the default avatar names. Class operations only; every call reads or writes
// its archive file in the documents folder at once. A missing or unreadable
// file reads as nothing; a failed write leaves the previous file.
class UserAccountTool {
public:
    UserAccountTool() = delete;

    // "adminIds.data": the administrators' user ids, as last fetched. Saving
    // an empty list (or clearing) leaves no administrators.
    static void saveAdminIds(const QStringList& userIds);
    static QStringList adminIds();
    static void clearAdminIds();
    // True when `userId` is on the list. An absent or empty id is nobody and
    // never an administrator, even if the list holds an empty entry.
    static bool isAdminWithUserId(const QString& userId);

    // Default avatars "headicon_0" .. "headicon_21" stand in for users
    // without a portrait; answers carry the number as a tag ("5").
    static constexpr int kHeadIconCount = 22;
    // A new random tag, "0" to "21".
    static QString getTag();
    // "headicon_" followed by the tag.
    static QString getHeadImageNameWithTag(const QString& tag);
};
