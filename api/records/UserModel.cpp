#include "api/records/UserModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(UserModel, Record,
    ZF(userid),
    ZF(user_name),
    ZF(user_email),
    ZF(user_password),
    ZF(is_activation),
    ZF(rand),
    ZF(create_time),
    ZF(update_time),
    ZF(state),
    ZF(qq_key),
    ZF(sina_key),
    ZF(icon_url),
    ZF(praise_num),
    ZF(questions_num),
    ZF(reply_num),
    ZF(history_time),
    ZF(num),
    ZF(platformType),
)

QString UserModel::userKey() const {
    if (platformType == kPlatformSina && !sina_key.isNull()) return sina_key;
    if ((platformType == kPlatformQQ || platformType == kPlatformWeChat) && !qq_key.isNull()) return qq_key;
    return qq_key.isEmpty() ? sina_key : qq_key;
}
