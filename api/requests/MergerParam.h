#pragma once

#include "api/requests/BaseParam.h"

// Work done while anonymous, joined to the account after login: ids are the kept question or answer ids;
// user_key and name (the shared role names) go with answers only.
class MergerParam : public BaseParam {
    ZEPH_RECORD(MergerParam)
public:
    QString userid, user_key, ids, name;
};
