#pragma once

#include "api/requests/PageParam.h"

// System messages addressed to the user.
class GetSystemMessageListParam : public PageParam {
    ZEPH_RECORD(GetSystemMessageListParam)
public:
    static std::shared_ptr<GetSystemMessageListParam> paramWithUserId(const QString& userId);

    QString userId;
};
