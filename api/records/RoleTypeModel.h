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

    QString id() const { return m_id.isNull() ? roleTypeId : m_id; }
    void setId(const QString& v) { m_id = v; }
    QString name() const { return m_name.isNull() ? roleTypeName : m_name; }
    void setName(const QString& v) { m_name = v; }

    void encode(ArchiveWriter& archive) const override;
    void decode(const ArchiveReader& archive) override;

private:
    QString m_id;
    QString m_name;
};
