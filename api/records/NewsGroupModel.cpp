/*
 * Maps one day's news: its show_time and the list of its items.
 */
#include "api/records/NewsGroupModel.h"

#include "api/records/NewsModel.h"
#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(NewsGroupModel, Record, ZF(show_time), ZF(data), )

NewsGroupModel::NewsGroupModel() = default;
NewsGroupModel::~NewsGroupModel() = default;
