#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class AttentionUserModel;
class PageResult;

// A page of the users the user follows.
class AttentionUserListResult : public MessageResult {
    ZEPH_RECORD(AttentionUserListResult)
public:
    QList<std::shared_ptr<AttentionUserModel>> data;
    std::shared_ptr<PageResult> page;
};
