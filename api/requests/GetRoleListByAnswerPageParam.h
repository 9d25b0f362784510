#pragma once

#include "api/requests/BaseParam.h"

// Roles offered to the answer composer; the role name travels as title.
class GetRoleListByAnswerPageParam : public BaseParam {
    ZEPH_RECORD(GetRoleListByAnswerPageParam)
public:
    static std::shared_ptr<GetRoleListByAnswerPageParam> paramWithUserId(const QString& userId,
                                                                         const QString& roleName);

    QString userid, title;
};
