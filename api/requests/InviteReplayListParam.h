#pragma once

#include "api/requests/PageParam.h"

// The questions the user was invited to answer.
class InviteReplayListParam : public PageParam {
    ZEPH_RECORD(InviteReplayListParam)
public:
    static std::shared_ptr<InviteReplayListParam> paramWithUserId(const QString& userId,
                                                                  const QString& userKey, qint64 nextPage);

    QString userId, userKey;
};
