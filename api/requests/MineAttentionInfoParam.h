#pragma once

#include "api/requests/BaseParam.h"

// The user's question and answer counts.
class MineAttentionInfoParam : public BaseParam {
    ZEPH_RECORD(MineAttentionInfoParam)
public:
    static std::shared_ptr<MineAttentionInfoParam> paramWithUserId(const QString& userId);

    QString userId;
};
