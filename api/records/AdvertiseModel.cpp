#include "api/records/AdvertiseModel.h"

#include "api/records/RecordSchema.h"

// Lists the advertisement's fields for the schema; desc is read and written under the key
// description.
ZEPH_RECORD_FIELDS(AdvertiseModel, Record, ZF(id), ZF(img), ZF(title), ZF(desc).key("description"),
                   ZF(web_link), ZF(question_id), ZF(category_id), ZF(create_time), ZF(update_time), )
