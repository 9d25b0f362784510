/*
 * Builds the request to support one impression; the factory stores impressionId in id, the only
 * added field.
 */
#include "api/requests/ImpressionSupportParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(ImpressionSupportParam, BaseParam, ZF(id))

std::shared_ptr<ImpressionSupportParam> ImpressionSupportParam::paramWithImpressionId(
    const QString& impressionId) {
    auto p = std::make_shared<ImpressionSupportParam>();
    p->id = impressionId;
    return p;
}
