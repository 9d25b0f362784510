/*
 * Builds a sign-in request covering several roles at once, from the user id, user key and role
 * ids.
 */
#include "api/requests/SignByOneClickParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(SignByOneClickParam, BaseParam, ZF(userId), ZF(userKey), ZF(vid))

std::shared_ptr<SignByOneClickParam> SignByOneClickParam::paramWithUserId(const QString& userId,
                                                                          const QString& userKey,
                                                                          const QString& vids) {
    auto p = std::make_shared<SignByOneClickParam>();
    // The vids argument lands in the singular vid field, unchanged, with no splitting or joining
    // here.
    std::tie(p->userId, p->userKey, p->vid) = std::tie(userId, userKey, vids);
    return p;
}
