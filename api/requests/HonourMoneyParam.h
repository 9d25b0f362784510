#pragma once

#include "api/requests/BaseParam.h"

// The red packet of the honor of role role_id, claimed after sharing.
class HonourMoneyParam : public BaseParam {
    ZEPH_RECORD(HonourMoneyParam)
public:
    static std::shared_ptr<HonourMoneyParam> paramWithUserId(const QString& userId, const QString& userKey,
                                                             const QString& roleId);

    QString userid, user_key, role_id;
};
