#pragma once

#include "api/records/Number.h"
#include "api/replies/MessageResult.h"

// The answer's praise count after the praise; the screens count the praise
// themselves and read only the envelope.
class SaveXiLiResult : public MessageResult {
    ZEPH_RECORD(SaveXiLiResult)
public:
    Number xiliNum;
};
