/*
 * Gives the root record an empty field table whose factory creates plain Record objects.
 */
#include "api/records/Record.h"

#include "api/records/RecordSchema.h"

Record::~Record() = default;

const RecordSchema& Record::schema() const {
    return staticSchema();
}

const RecordSchema& Record::staticSchema() {
    // The table is built once on first use, with no parent and no fields.
    static const RecordSchema schema(
        "Record", nullptr, []() -> std::shared_ptr<Record> { return std::make_shared<Record>(); }, {});
    return schema;
}
