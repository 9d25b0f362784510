#pragma once

#include "api/requests/PageParam.h"

// Built with make_shared and the fields.
class IquestionListParam : public PageParam {
    ZEPH_RECORD(IquestionListParam)
public:
    QString userid, iuserid;
};
