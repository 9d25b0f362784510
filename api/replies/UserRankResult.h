#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class UserRankModel;

// A users' ranking (no paging block).
class UserRankResult : public MessageResult {
    ZEPH_RECORD(UserRankResult)
public:
    QList<std::shared_ptr<UserRankModel>> data;
};
