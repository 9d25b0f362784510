#pragma once

#include "api/requests/BaseParam.h"

// The signed-in user's own space.
class GetUserInfoParam : public BaseParam {
    ZEPH_RECORD(GetUserInfoParam)
public:
    QString userid;
};
