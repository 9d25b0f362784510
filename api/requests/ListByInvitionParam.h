/*
 * Declares a non-paged record holding the role name as rolename and the user as userid.
 */
#pragma once

#include "api/requests/BaseParam.h"

// Invitations by role name.
class ListByInvitionParam : public BaseParam {
    ZEPH_RECORD(ListByInvitionParam)
public:
    static std::shared_ptr<ListByInvitionParam> paramWithUserId(const QString& userId,
                                                                const QString& roleName);

    QString rolename, userid;
};
