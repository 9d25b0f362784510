/*
 * Maps the property's three fields to wire keys, and writes and reads them in the keyed archive
 * under the same names.
 */
#include "api/records/PropertyModel.h"

#include "api/records/RecordSchema.h"
#include "platform/persistence/ArchiveReader.h"
#include "platform/persistence/ArchiveWriter.h"

ZEPH_RECORD_FIELDS(PropertyModel, Record, ZF(id), ZF(category), ZF(selected), )

void PropertyModel::encode(ArchiveWriter& a) const {
    a.encode("id", id);
    a.encode("category", category);
    // The local mark is archived as well, so a restored list keeps its selections.
    a.encode("selected", selected);
}

void PropertyModel::decode(const ArchiveReader& a) {
    id = a.decodeString("id");
    category = a.decodeString("category");
    selected = a.decodeBool("selected");
}
