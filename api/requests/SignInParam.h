/*
 * Declares the daily sign-in request and its factory.
 */
#pragma once

#include "api/requests/BaseParam.h"

// The daily sign-in at role vid.
class SignInParam : public BaseParam {
    ZEPH_RECORD(SignInParam)
public:
    static std::shared_ptr<SignInParam> paramWithUserId(const QString& userId, const QString& virtualRoleId,
                                                        const QString& userKey);

    QString vid, userid, user_key;
};
