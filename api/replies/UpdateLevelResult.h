#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QString>

// A claimed reward level: the server's time and the end of the privilege
// the level grants.
class UpdateLevelResult : public MessageResult {
    ZEPH_RECORD(UpdateLevelResult)
public:
    QString typeId;
    QString presentTime;
    QString failureTime;
};
