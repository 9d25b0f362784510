/*
 * Maps the related-content block: one advertisement record and an array of related questions.
 */
#include "api/records/RecommondInfoModel.h"

#include "api/records/AdvertiseModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(RecommondInfoModel, Record, ZF(advertise), ZF(recommend), )

RecommondInfoModel::RecommondInfoModel() = default;
RecommondInfoModel::~RecommondInfoModel() = default;
