#pragma once

#include "api/requests/BaseParam.h"

// E-mail login. The password is a form field only: never log this record or
// write it anywhere.
class UnitUserLoginParam : public BaseParam {
    ZEPH_RECORD(UnitUserLoginParam)
public:
    static std::shared_ptr<UnitUserLoginParam> paramWithUserEmail(const QString& userEmail,
                                                                  const QString& password);

    QString userEmail, password;
};
