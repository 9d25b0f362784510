#pragma once

#include "api/requests/PageParam.h"

// Roles recommended for following; the size goes to str_size only.
class RecommendAttentionVirtualRoleListParam : public PageParam {
    ZEPH_RECORD(RecommendAttentionVirtualRoleListParam)
public:
    static std::shared_ptr<RecommendAttentionVirtualRoleListParam> paramWithUserId(const QString& userId,
                                                                                   qint64 size);

    QString userId;
};
