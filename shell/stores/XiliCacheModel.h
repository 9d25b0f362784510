#pragma once

#include "api/records/Number.h"
#include "platform/persistence/Archivable.h"

#include <QtCore/QString>
#include <memory>

// The device's record of one praise ("xili") of an answer, kept in the praise
// archive. An answer counts as praised when a record with its id exists. A
// device-side record, not a server one: it only archives itself.
class XiliCacheModel : public Archivable {
public:
    QString id;           // the answer's id
    bool xilied = false;  // the flag given when the mark was made
    Number xiliNum;       // the answer's praise count then; kept, not read

    static std::shared_ptr<XiliCacheModel> initWithId(const QString& id, bool xilied, const Number& xiliNum);

    void encode(ArchiveWriter& archive) const override;
    void decode(const ArchiveReader& archive) override;

    // Makes the class known to archives; called by the stores before reading.
    static void registerType();
};
