#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

class RoleTypeModel;

// A named group of role types (the role type list reply).
class RoleTypeCategoryModel : public Record {
    ZEPH_RECORD(RoleTypeCategoryModel)
public:
    QString typeName;
    QList<std::shared_ptr<RoleTypeModel>> contentList;

    void encode(ArchiveWriter& archive) const override;
    void decode(const ArchiveReader& archive) override;
};
