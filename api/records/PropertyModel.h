#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// A category property of a role type, and an entry of the question
// categories offered when asking.
class PropertyModel : public Record {
    ZEPH_RECORD(PropertyModel)
public:
    QString id;             // category id
    QString category;       // name as shown
    bool selected = false;  // local mark, never sent by the server

    // The keyed archive's encodeWithCoder / initWithCoder.
    void encode(ArchiveWriter& archive) const override;
    void decode(const ArchiveReader& archive) override;
};
