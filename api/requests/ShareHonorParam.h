#pragma once

#include "api/requests/BaseParam.h"

// Credit for a share in the name of role virtualrole.
class ShareHonorParam : public BaseParam {
    ZEPH_RECORD(ShareHonorParam)
public:
    static std::shared_ptr<ShareHonorParam> paramWithUserId(const QString& userId, const QString& userKey,
                                                            const QString& virtualrole);

    QString userid, user_key, virtualrole;
};
