/*
 * Declares the request that creates and follows a role named in virtualrole.
 */
#pragma once

#include "api/requests/BaseParam.h"

// Adds and follows the role named virtualrole.
class AddVirtualRoleParam : public BaseParam {
    ZEPH_RECORD(AddVirtualRoleParam)
public:
    static std::shared_ptr<AddVirtualRoleParam> paramWithUserid(const QString& userid,
                                                                const QString& virtualrole,
                                                                const QString& userKey);

    // These spellings are the form keys, so renaming a field changes what reaches the server.
    QString userid, virtualrole, user_key;
};
