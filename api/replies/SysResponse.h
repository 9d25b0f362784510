#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// The result block of every reply ("sysResp"). "000000" in `code` is success;
// `msg` is the server's text for the result.
class SysResponse : public Record {
    ZEPH_RECORD(SysResponse)
public:
    static QString successCode();

    QString code;
    QString msg;
    QString series;
};
