/*
 * Builds an e-mail registration request. The user name, e-mail and password are listed as fields
 * after BaseParam's.
 */
#include "api/requests/RegisterUnitUserParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

// The password entry carries the secret mark in the table, while userName and userEmail are plain
// fields.
ZEPH_RECORD_FIELDS(RegisterUnitUserParam, BaseParam, ZF(userName), ZF(userEmail), ZF(password).secret())

std::shared_ptr<RegisterUnitUserParam> RegisterUnitUserParam::paramWithUserName(const QString& userName,
                                                                                const QString& userEmail,
                                                                                const QString& password) {
    auto p = std::make_shared<RegisterUnitUserParam>();
    std::tie(p->userName, p->userEmail, p->password) = std::tie(userName, userEmail, password);
    return p;
}
