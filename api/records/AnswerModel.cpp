/*
 * Lists the answer's fields for the schema. The "xilied" key reads through the xilied getter, so
 * the device's praise mark wins over the stored flag.
 */
#include "api/records/AnswerModel.h"

#include "api/records/AnswerMarksStore.h"
#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(AnswerModel, Record, ZF(id), ZF(parentid), ZF(mark), ZF(flag), ZF(vid), ZF(name),
                   ZF(photourl), ZF(answer), ZF(createTime), ZF(xiliNum), ZF(fk_question_id), ZF(userid),
                   ZF(roleId), ZF(userName), ZF(hf_user_name), ZF(honor_acquire), ZF(honour_type),
                   ZF_AS("xilied", xilied_).get<&Self::xilied>(), )

bool AnswerModel::xilied() const {
    // An empty id skips the lookup and returns the flag last set.
    if (!id.isEmpty()) {
        if (const auto entry = AnswerMarksStore::current()->xiliEntry(id)) xilied_ = *entry;
    }
    return xilied_;
}
