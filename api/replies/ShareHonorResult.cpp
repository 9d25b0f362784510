/*
 * Registers the popup flag and the honor, which earnedHonor() combines with success().
 */
#include "api/replies/ShareHonorResult.h"

#include "api/records/HonorModel.h"
#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(ShareHonorResult, MessageResult, ZF(popup), ZF(data), )
