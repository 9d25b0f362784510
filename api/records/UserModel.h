#pragma once

#include "api/records/Number.h"
#include "api/records/Record.h"

#include <QtCore/QString>

// An account: the signed-in user the account store keeps, or a chat peer.
class UserModel : public Record {
    ZEPH_RECORD(UserModel)
public:
    // Social platforms of a login (platformType).
    static constexpr const char16_t* kPlatformSina = u"sina";
    static constexpr const char16_t* kPlatformQQ = u"qq";
    static constexpr const char16_t* kPlatformWeChat = u"wxsession";

    QString userid;  // empty when nobody is signed in
    QString user_name;
    QString user_email;
    // Held in memory only: archives never carry it.
    QString user_password;
    QString is_activation;
    QString rand;
    QString create_time;
    QString update_time;
    QString state;
    QString qq_key;    // QQ open id, or the WeChat union id
    QString sina_key;  // Weibo user id
    QString icon_url;
    Number praise_num;
    Number questions_num;
    Number reply_num;
    QString history_time;
    Number num;
    QString platformType;  // kPlatformSina, kPlatformQQ or kPlatformWeChat

    // The key that identifies the account to the server: the key of the login
    // platform when it was given (an empty one counts), else the QQ key when
    // non-empty, else the Weibo key.
    QString userKey() const;
    // The key is always derived; setting it changes nothing.
    void setUserKey(const QString&) {}

    // Whether `id` names this user. An absent or empty id matches nobody, so
    // two records without ids are never the same user.
    bool hasUserId(const QString& id) const { return isSameUserId(userid, id); }
    static bool isSameUserId(const QString& a, const QString& b) { return !a.isEmpty() && a == b; }

    // Keyed archive (encodeWithCoder, initWithCoder).
    void encode(ArchiveWriter& archive) const override;
    void decode(const ArchiveReader& archive) override;
};

// Makes UserModel known to the type registry; call before reading an archive
// that holds accounts. Safe to call again.
void registerUserRecordTypes();
