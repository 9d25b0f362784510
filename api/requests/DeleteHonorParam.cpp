/*
 * Builds the honor removal request, declaring userId, userKey and ids as its fields over
 * BaseParam's.
 */
#include "api/requests/DeleteHonorParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(DeleteHonorParam, BaseParam, ZF(userId), ZF(userKey), ZF(ids))

std::shared_ptr<DeleteHonorParam> DeleteHonorParam::paramWithUserId(const QString& userId,
                                                                    const QString& userKey,
                                                                    const QString& ids) {
    auto p = std::make_shared<DeleteHonorParam>();
    // Arguments map by position onto fields of the same names; ids stays one comma-joined string
    // rather than a list.
    std::tie(p->userId, p->userKey, p->ids) = std::tie(userId, userKey, ids);
    return p;
}
