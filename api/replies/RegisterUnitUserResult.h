#pragma once

#include "api/replies/MessageResult.h"

// Reply of an operation that no screen sends: the envelope only.
class RegisterUnitUserResult : public MessageResult {
    ZEPH_RECORD(RegisterUnitUserResult)
};
