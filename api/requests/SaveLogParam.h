#pragma once

#include "api/requests/BaseParam.h"

// A client log entry.
class SaveLogParam : public BaseParam {
    ZEPH_RECORD(SaveLogParam)
public:
    QString type, log, username, brand, sysversion, appversion;
};
