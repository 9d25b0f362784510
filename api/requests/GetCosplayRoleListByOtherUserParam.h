/*
 * Declares the paged request for roles played by a user other than the signed-in one.
 */
#pragma once

#include "api/requests/PageParam.h"

// Roles another user has played.
class GetCosplayRoleListByOtherUserParam : public PageParam {
    ZEPH_RECORD(GetCosplayRoleListByOtherUserParam)
public:
    static std::shared_ptr<GetCosplayRoleListByOtherUserParam> paramWithUserId(const QString& userId);

    // Names the other user whose roles are listed.
    QString userId;
};
