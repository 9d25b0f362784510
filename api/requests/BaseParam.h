#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// Root of every request record; its field names are the form keys. A new
// record carries IOS = YES and the app's short version.
class BaseParam : public Record {
    ZEPH_RECORD(BaseParam)
public:
    BaseParam();
    // A new record of this class, used as is by operations without fields.
    static std::shared_ptr<BaseParam> param();

    QString version;
    bool IOS = true;
    // Points an operation costs (invitations); 0 unless a caller sets it.
    qint64 scoreCount = 0;
};
