#pragma once

#include "api/requests/BaseParam.h"

// The messaging token of the signed-in user; the factory takes the key first.
class GetRongcloudTokenParam : public BaseParam {
    ZEPH_RECORD(GetRongcloudTokenParam)
public:
    static std::shared_ptr<GetRongcloudTokenParam> paramWithUserKey(const QString& userKey,
                                                                    const QString& userId);

    QString userId, userKey;
};
