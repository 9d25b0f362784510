#pragma once

#include "api/records/Record.h"

// The counts block of another user's space: friends, honors and roles played
// (`cosCount`, sent as "userCount").
class GetOtherUserInfoCount : public Record {
    ZEPH_RECORD(GetOtherUserInfoCount)
public:
    qint64 relateCount = 0;
    qint64 honorCount = 0;
    qint64 cosCount = 0;
};
