/*
 * Declares a paged record whose single own field, user_id, names the user.
 */
#pragma once

#include "api/requests/PageParam.h"

// The user's honors.
class MyHonorListParam : public PageParam {
    ZEPH_RECORD(MyHonorListParam)
public:
    static std::shared_ptr<MyHonorListParam> paramWithUserId(const QString& userId, qint64 nextPage);

    QString user_id;
};
