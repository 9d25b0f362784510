#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class FriendInfoModel;

// The users found by the friend search (no paging block).
class SearchFriendResult : public MessageResult {
    ZEPH_RECORD(SearchFriendResult)
public:
    QList<std::shared_ptr<FriendInfoModel>> data;
};
