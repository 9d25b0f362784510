#pragma once

#include "api/requests/PageParam.h"

// Roles the user has played, with the praise each earned.
class PraiseListParam : public PageParam {
    ZEPH_RECORD(PraiseListParam)
public:
    static std::shared_ptr<PraiseListParam> paramWithUserId(const QString& userId);

    QString userId;
};
