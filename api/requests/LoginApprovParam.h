#pragma once

#include "api/requests/BaseParam.h"

// Asks whether the app version in versioning turns the login switch on.
class LoginApprovParam : public BaseParam {
    ZEPH_RECORD(LoginApprovParam)
public:
    QString versioning;
};
