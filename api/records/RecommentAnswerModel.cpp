/*
 * Maps the recommended answer's keys and tells whether this device holds a praise entry for the
 * answer.
 */
#include "api/records/RecommentAnswerModel.h"

#include "api/records/AnswerMarksStore.h"
#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(RecommentAnswerModel, Record, ZF(id), ZF(answer), ZF(xili_num), ZF(fk_question_id),
                   ZF(fk_unit_user_id), ZF(fk_role_id), ZF(hf_user_name), ZF(createTime), ZF(icon_url),
                   ZF(rolePhotoUrl), ZF(user_name), ZF(xilitime), ZF(xiliUserId), ZF(xiliUserName),
                   ZF(activeType), ZF(activeTime), )

bool RecommentAnswerModel::xilied() const {
    // An empty id is never looked up, so an answer without an id reads as not praised.
    return !id.isEmpty() && AnswerMarksStore::current()->isXilied(id);
}
