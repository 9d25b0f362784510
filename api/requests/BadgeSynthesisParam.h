#pragma once

#include "api/requests/BaseParam.h"

// Composes a badge from the stars earned at role virtuaRoleId.
class BadgeSynthesisParam : public BaseParam {
    ZEPH_RECORD(BadgeSynthesisParam)
public:
    static std::shared_ptr<BadgeSynthesisParam> paramWithUserId(const QString& userId, const QString& userKey,
                                                                const QString& virtuaRoleId);

    QString userid, user_key, virtuaRoleId;
};
