#include "api/records/ApproveLetterModel.h"

#include "api/records/RecordSchema.h"

// Lists all fourteen approval fields for the record schema; activeType holds the enum's value as a
// plain unsigned number.
ZEPH_RECORD_FIELDS(ApproveLetterModel, Record, ZF(id), ZF(roleId), ZF(roleName), ZF(rolePhotourl),
                   ZF(activeType), ZF(acceptUserId), ZF(acceptUserName), ZF(acceptUserPhotourl),
                   ZF(sendUserId), ZF(sendUserName), ZF(sendUserPhotourl), ZF(formatActiveTime),
                   ZF(activeTime), ZF(activeNum), )
