/*
 * Lists the group's fields for the schema, and defines the constructor and destructor here, where
 * ApproveLetterModel is complete.
 */
#include "api/records/ApproveLetterGroupModel.h"

#include "api/records/ApproveLetterModel.h"
#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(ApproveLetterGroupModel, Record, ZF(approveTime), ZF(week), ZF(approveList), )

ApproveLetterGroupModel::ApproveLetterGroupModel() = default;
ApproveLetterGroupModel::~ApproveLetterGroupModel() = default;
