#pragma once

#include "api/replies/MessageResult.h"

// The reply to a wrong-picture report; the question page reads only the
// envelope.
class ErrorPhotoResult : public MessageResult {
    ZEPH_RECORD(ErrorPhotoResult)
public:
    qint64 count = 0;
};
