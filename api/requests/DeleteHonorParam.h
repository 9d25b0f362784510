#pragma once

#include "api/requests/BaseParam.h"

// Removes the honors of the comma-joined role ids.
class DeleteHonorParam : public BaseParam {
    ZEPH_RECORD(DeleteHonorParam)
public:
    static std::shared_ptr<DeleteHonorParam> paramWithUserId(const QString& userId, const QString& userKey,
                                                             const QString& ids);

    QString userId, userKey, ids;
};
