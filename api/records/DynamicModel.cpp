/*
 * Lists the feed entry's three fields after the question's. The question's archive coding is
 * extended with focus and answerGroup.
 */
#include "api/records/DynamicModel.h"

#include "api/records/RecordSchema.h"
#include "platform/persistence/ArchiveReader.h"
#include "platform/persistence/ArchiveWriter.h"

ZEPH_RECORD_FIELDS(DynamicModel, QuestionModel, ZF(attentionDynamicType), ZF(focus), ZF(answerGroup), )

void DynamicModel::encode(ArchiveWriter& a) const {
    // attentionDynamicType is not archived, so after decode it keeps whatever value the object
    // already had.
    QuestionModel::encode(a);
    a.encode("focus", focus);
    a.encode("answerGroup", answerGroup);
}

void DynamicModel::decode(const ArchiveReader& a) {
    QuestionModel::decode(a);
    focus = a.decodeBool("focus");
    answerGroup = a.decodeString("answerGroup");
}
