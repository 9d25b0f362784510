/*
 * Registers NewsModel's seven fields, id through questionnum, with the record schema.
 */
#include "api/records/NewsModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(NewsModel, Record, ZF(id), ZF(title), ZF(image_one_url), ZF(image_two_url), ZF(url),
                   ZF(show_time), ZF(questionnum), )
