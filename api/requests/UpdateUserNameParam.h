/*
 * Declares the nickname record and its two-string factory.
 */
#pragma once

#include "api/requests/BaseParam.h"

// The user's new nickname.
class UpdateUserNameParam : public BaseParam {
    ZEPH_RECORD(UpdateUserNameParam)
public:
    static std::shared_ptr<UpdateUserNameParam> paramWithUserId(const QString& userId,
                                                                const QString& userName);

    // Lowercase names; the factory's camel-case arguments map onto them.
    QString userid, username;
};
