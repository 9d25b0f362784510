#pragma once

#include "api/requests/BaseParam.h"

// Bonus points earned since the last look.
class LastestScoreParam : public BaseParam {
    ZEPH_RECORD(LastestScoreParam)
public:
    static std::shared_ptr<LastestScoreParam> paramWithUserId(const QString& userId, const QString& userKey);

    QString userId, userKey;
};
