/*
 * Builds the messaging-token request; the factory takes userKey before userId, and std::tie pairs
 * each argument with its own field though the schema lists userId first.
 */
#include "api/requests/GetRongcloudTokenParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(GetRongcloudTokenParam, BaseParam, ZF(userId), ZF(userKey))

std::shared_ptr<GetRongcloudTokenParam> GetRongcloudTokenParam::paramWithUserKey(const QString& userKey,
                                                                                 const QString& userId) {
    auto p = std::make_shared<GetRongcloudTokenParam>();
    std::tie(p->userKey, p->userId) = std::tie(userKey, userId);
    return p;
}
