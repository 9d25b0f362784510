/*
 * Registers the honor list, the honor totals, the red-packet block and the paging block for
 * decoding on top of MessageResult.
 */
#include "api/replies/MyHonorListResult.h"

#include "api/records/HonorModel.h"
#include "api/records/HonorNumberModel.h"
#include "api/records/RecordSchema.h"
#include "api/records/RedBagModel.h"
#include "api/replies/PageResult.h"

ZEPH_RECORD_FIELDS(MyHonorListResult, MessageResult, ZF(data), ZF(honor), ZF(redBag), ZF(page), )
