#pragma once

#include "api/requests/BaseParam.h"

// Sign-in at several roles: vid is the comma-joined role ids.
class SignByOneClickParam : public BaseParam {
    ZEPH_RECORD(SignByOneClickParam)
public:
    static std::shared_ptr<SignByOneClickParam> paramWithUserId(const QString& userId, const QString& userKey,
                                                                const QString& vids);

    QString userId, userKey, vid;
};
