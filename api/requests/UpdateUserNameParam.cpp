/*
 * Builds the nickname-change record, whose fields are named in lowercase.
 */
#include "api/requests/UpdateUserNameParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(UpdateUserNameParam, BaseParam, ZF(userid), ZF(username))

std::shared_ptr<UpdateUserNameParam> UpdateUserNameParam::paramWithUserId(const QString& userId,
                                                                          const QString& userName) {
    auto p = std::make_shared<UpdateUserNameParam>();
    // userId goes to userid and userName to username, by position.
    std::tie(p->userid, p->username) = std::tie(userId, userName);
    return p;
}
