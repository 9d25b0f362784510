/*
 * Registers the answer record's wire keys, each under its own field name, through the field table.
 */
#include "api/records/OtherUserAnswerModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(OtherUserAnswerModel, Record, ZF(id), ZF(createTime), ZF(updateTime), ZF(userid),
                   ZF(answer), ZF(parentid), ZF(version), ZF(sortNum), ZF(flag), ZF(userName), ZF(hfUserName),
                   ZF(roleId), ZF(xiliNum), ZF(mark), )
