/*
 * Builds the request for the user's question and answer counts; the factory fills userId, its only
 * field.
 */
#include "api/requests/MineAttentionInfoParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(MineAttentionInfoParam, BaseParam, ZF(userId))

std::shared_ptr<MineAttentionInfoParam> MineAttentionInfoParam::paramWithUserId(const QString& userId) {
    auto p = std::make_shared<MineAttentionInfoParam>();
    p->userId = userId;
    return p;
}
