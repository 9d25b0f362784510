/*
 * Builds an e-mail login request from the address and password, listed after BaseParam's fields.
 */
#include "api/requests/UnitUserLoginParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

// The password entry carries the secret mark, while userEmail is a plain field.
ZEPH_RECORD_FIELDS(UnitUserLoginParam, BaseParam, ZF(userEmail), ZF(password).secret())

std::shared_ptr<UnitUserLoginParam> UnitUserLoginParam::paramWithUserEmail(const QString& userEmail,
                                                                           const QString& password) {
    auto p = std::make_shared<UnitUserLoginParam>();
    std::tie(p->userEmail, p->password) = std::tie(userEmail, password);
    return p;
}
