/*
 * Declares a role type's field table and its keyed archive. The id and name go out through their
 * getters, both in sent records and in the archive. This way a type known only by
 * roleTypeId/roleTypeName keeps its id and name, even though those two keys are not archived.
 */
#include "api/records/RoleTypeModel.h"

#include "api/records/PropertyModel.h"
#include "api/records/RecordSchema.h"
#include "platform/persistence/ArchiveReader.h"
#include "platform/persistence/ArchiveWriter.h"

ZEPH_RECORD_FIELDS(RoleTypeModel, Record, ZF_AS("id", id_).get<&Self::id>(), ZF(logo),
                   ZF_AS("name", name_).get<&Self::name>(), ZF(roleTypeId), ZF(roleTypeName), ZF(recommend),
                   ZF(propertyList), ZF(selected), ZF(couldMove), )

void RoleTypeModel::encode(ArchiveWriter& a) const {
    // Through the getters: a type known only by roleTypeId/roleTypeName keeps
    // its id and name without those two keys.
    a.encode("id", id());
    a.encode("logo", logo);
    a.encode("name", name());
    // The three flags are archived as integers and decode back as true when non-zero.
    a.encode("recommend", qint64(recommend));
    a.encode("selected", qint64(selected));
    a.encode("couldMove", qint64(couldMove));
    a.encode("propertyList", propertyList);
}

void RoleTypeModel::decode(const ArchiveReader& a) {
    setId(a.decodeString("id"));
    logo = a.decodeString("logo");
    setName(a.decodeString("name"));
    recommend = a.decodeInt64("recommend") != 0;
    selected = a.decodeInt64("selected") != 0;
    couldMove = a.decodeInt64("couldMove") != 0;
    propertyList = a.decodeObjects<PropertyModel>("propertyList");
}
