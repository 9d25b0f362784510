#pragma once

#include "api/requests/PageParam.h"

// Attention feed of the user in userid; the recommended feed sends it without
// a user. sort always travels as 0.
class DynamicListParam : public PageParam {
    ZEPH_RECORD(DynamicListParam)
public:
    static std::shared_ptr<DynamicListParam> param();
    static std::shared_ptr<DynamicListParam> paramWithUserId(const QString& userId);

    QString userid;
    quint64 sort = 0;
};
