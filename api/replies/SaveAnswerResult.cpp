/*
 * Registers the answer id, picture, popup flag and honor for decoding.
 */
#include "api/replies/SaveAnswerResult.h"

#include "api/records/HonorModel.h"
#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(SaveAnswerResult, MessageResult, ZF(aid), ZF(photourl), ZF(popup), ZF(data), )
