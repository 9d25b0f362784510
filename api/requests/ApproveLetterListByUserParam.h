#pragma once

#include "api/requests/PageParam.h"

// The user's approval letters, grouped by date.
class ApproveLetterListByUserParam : public PageParam {
    ZEPH_RECORD(ApproveLetterListByUserParam)
public:
    static std::shared_ptr<ApproveLetterListByUserParam> paramWithUserId(const QString& userId);

    QString userId;
};
