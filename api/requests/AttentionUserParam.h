#pragma once

#include "api/requests/BaseParam.h"

// Follows (state "true") or unfollows ("false") user useriid.
class AttentionUserParam : public BaseParam {
    ZEPH_RECORD(AttentionUserParam)
public:
    static std::shared_ptr<AttentionUserParam> paramWithUserId(const QString& userId, const QString& useriid,
                                                               const QString& state);

    QString userid, useriid, state;
};
