#pragma once

#include "api/requests/BaseParam.h"

// A praise of answer aid by the user in userId (left out when not given).
class SaveXiLiParam : public BaseParam {
    ZEPH_RECORD(SaveXiLiParam)
public:
    static std::shared_ptr<SaveXiLiParam> paramWithAid(const QString& aid);
    static std::shared_ptr<SaveXiLiParam> paramWithAid(const QString& aid, const QString& userId);

    QString aid, userId;
};
