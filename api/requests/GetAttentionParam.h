#pragma once

#include "api/requests/BaseParam.h"

// The card of user attention_user as seen by userid, with its relation to
// role roleId when one is given.
class GetAttentionParam : public BaseParam {
    ZEPH_RECORD(GetAttentionParam)
public:
    static std::shared_ptr<GetAttentionParam> paramWithUserId(const QString& userId,
                                                              const QString& attentionUserId);
    static std::shared_ptr<GetAttentionParam> paramWithUserId(const QString& userId,
                                                              const QString& attentionUserId,
                                                              const QString& roleId);

    QString roleId, userid, attention_user;
};
