/*
 * Describes the account record: the fields mapped from replies, a keyed archive form that leaves
 * the password out, and the choice of the key the server knows the account by. It also holds the
 * one-time registration of the type, which must run before accounts are read back from an archive.
 */
#include "api/records/UserModel.h"

#include "api/records/ArchiveNumber.h"
#include "api/records/RecordSchema.h"
#include "platform/persistence/ArchiveReader.h"
#include "platform/persistence/ArchiveWriter.h"

// user_password is marked secret() here and is also left out of both encode and decode below.
ZEPH_RECORD_FIELDS(UserModel, Record, ZF(userid), ZF(user_name), ZF(user_email), ZF(user_password).secret(),
                   ZF(is_activation), ZF(rand), ZF(create_time), ZF(update_time), ZF(state), ZF(qq_key),
                   ZF(sina_key), ZF(icon_url), ZF(praise_num), ZF(questions_num), ZF(reply_num),
                   ZF(history_time), ZF(num), ZF(platformType), )

QString UserModel::userKey() const {
    // The login platform's own key wins whenever it is non-null, even if it is empty: platform
    // "sina" with an empty, non-null sina_key returns that empty key.
    if (platformType == kPlatformSina && !sina_key.isNull()) return sina_key;
    if ((platformType == kPlatformQQ || platformType == kPlatformWeChat) && !qq_key.isNull()) return qq_key;
    // No platform key applied. For example, platform "qq" with a null qq_key and sina_key "42"
    // gets past the check above, qq_key is empty here, so "42" is returned; any non-empty qq_key
    // wins.
    return qq_key.isEmpty() ? sina_key : qq_key;
}

// The password never reaches the disk: the account archive is a plain file.
void UserModel::encode(ArchiveWriter& a) const {
    // Writes every field except user_password under its own name; decode must read exactly these
    // keys, so a key renamed here has to be renamed there too.
    a.encode("userid", userid);
    a.encode("user_name", user_name);
    a.encode("user_email", user_email);
    a.encode("is_activation", is_activation);
    a.encode("rand", rand);
    a.encode("create_time", create_time);
    a.encode("update_time", update_time);
    a.encode("state", state);
    a.encode("qq_key", qq_key);
    a.encode("sina_key", sina_key);
    a.encode("icon_url", icon_url);
    // Number fields go through archive_number::toArchive; decode turns them back with fromArchive
    // on the raw value.
    a.encode("praise_num", archive_number::toArchive(praise_num));
    a.encode("questions_num", archive_number::toArchive(questions_num));
    a.encode("reply_num", archive_number::toArchive(reply_num));
    a.encode("history_time", history_time);
    a.encode("num", archive_number::toArchive(num));
    a.encode("platformType", platformType);
}

// Reads back the keys encode writes. user_password is never assigned here, so it keeps whatever
// value the object already held.
void UserModel::decode(const ArchiveReader& a) {
    userid = a.decodeString("userid");
    user_name = a.decodeString("user_name");
    user_email = a.decodeString("user_email");
    is_activation = a.decodeString("is_activation");
    rand = a.decodeString("rand");
    create_time = a.decodeString("create_time");
    update_time = a.decodeString("update_time");
    state = a.decodeString("state");
    qq_key = a.decodeString("qq_key");
    sina_key = a.decodeString("sina_key");
    icon_url = a.decodeString("icon_url");
    praise_num = archive_number::fromArchive(a.value("praise_num"));
    questions_num = archive_number::fromArchive(a.value("questions_num"));
    reply_num = archive_number::fromArchive(a.value("reply_num"));
    history_time = a.decodeString("history_time");
    num = archive_number::fromArchive(a.value("num"));
    platformType = a.decodeString("platformType");
}

void registerUserRecordTypes() {
    // A function-local static is initialized only once, even when the first calls come at the same
    // time, so any later call registers nothing.
    static const bool once = [] {
        registerType<UserModel, UserModel>("UserModel", "UserModel");
        return true;
    }();
    (void)once;
}
