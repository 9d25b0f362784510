#pragma once

#include "api/requests/BaseParam.h"

// Registration with e-mail and password. The password is a form field only:
// never log this record or write it anywhere.
class RegisterUnitUserParam : public BaseParam {
    ZEPH_RECORD(RegisterUnitUserParam)
public:
    static std::shared_ptr<RegisterUnitUserParam> paramWithUserName(const QString& userName,
                                                                    const QString& userEmail,
                                                                    const QString& password);

    QString userName, userEmail, password;
};
