#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

class PropertyModel;

// A role type; types also serve as home columns and essence categories.
// Replies send the id and name either as "id"/"name" or as
// "roleTypeId"/"roleTypeName"; the getters fall back to the latter when the
// former is absent (an empty string counts as set).
class RoleTypeModel : public Record {
    ZEPH_RECORD(RoleTypeModel)
public:
    QString logo;  // logo picture address
    QString roleTypeId;
    QString roleTypeName;
    bool recommend = false;  // the column editor keeps recommended types apart
    QList<std::shared_ptr<PropertyModel>> propertyList;
    bool selected = false;   // local: chosen as a home column or essence category
    bool couldMove = false;  // kept and archived, not read

    QString id() const { return id_.isNull() ? roleTypeId : id_; }
    void setId(const QString& v) { id_ = v; }
    QString name() const { return name_.isNull() ? roleTypeName : name_; }
    void setName(const QString& v) { name_ = v; }

    void encode(ArchiveWriter& archive) const override;
    void decode(const ArchiveReader& archive) override;

private:
    QString id_;
    QString name_;
};
