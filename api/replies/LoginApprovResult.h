#pragma once

#include "api/replies/MessageResult.h"

// Whether this app version turns the login switch on.
class LoginApprovResult : public MessageResult {
    ZEPH_RECORD(LoginApprovResult)
public:
    bool isOpenAuthentic = false;
};
