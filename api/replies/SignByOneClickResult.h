#pragma once

#include "api/replies/MessageResult.h"

// The count shown after the one-click sign-in.
class SignByOneClickResult : public MessageResult {
    ZEPH_RECORD(SignByOneClickResult)
public:
    qint64 count = 0;
};
