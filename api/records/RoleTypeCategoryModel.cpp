/*
 * Declares the category's two fields and archives it by key. contentList is stored as a list of
 * objects and read back as RoleTypeModel records.
 */
#include "api/records/RoleTypeCategoryModel.h"

#include "api/records/RecordSchema.h"
#include "api/records/RoleTypeModel.h"
#include "platform/persistence/ArchiveReader.h"
#include "platform/persistence/ArchiveWriter.h"

ZEPH_RECORD_FIELDS(RoleTypeCategoryModel, Record, ZF(typeName), ZF(contentList), )

void RoleTypeCategoryModel::encode(ArchiveWriter& a) const {
    a.encode("typeName", typeName);
    a.encode("contentList", contentList);
}

void RoleTypeCategoryModel::decode(const ArchiveReader& a) {
    typeName = a.decodeString("typeName");
    contentList = a.decodeObjects<RoleTypeModel>("contentList");
}
