/*
 * Builds the follow-count request; the factory stores userId under the lowercase key userid.
 */
#include "api/requests/MyAttentionCountParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(MyAttentionCountParam, BaseParam, ZF(userid))

std::shared_ptr<MyAttentionCountParam> MyAttentionCountParam::paramWithUserId(const QString& userId) {
    auto p = std::make_shared<MyAttentionCountParam>();
    p->userid = userId;
    return p;
}
