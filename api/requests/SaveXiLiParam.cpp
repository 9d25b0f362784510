/*
 * Builds a praise request for answer aid, with or without the user id.
 */
#include "api/requests/SaveXiLiParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(SaveXiLiParam, BaseParam, ZF(aid), ZF(userId))

std::shared_ptr<SaveXiLiParam> SaveXiLiParam::paramWithAid(const QString& aid) {
    auto p = std::make_shared<SaveXiLiParam>();
    p->aid = aid;
    return p;
}

std::shared_ptr<SaveXiLiParam> SaveXiLiParam::paramWithAid(const QString& aid, const QString& userId) {
    // Reuses the one-argument form, which leaves userId empty, then sets it.
    auto p = paramWithAid(aid);
    p->userId = userId;
    return p;
}
