#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class IntimacyModel;
class PageResult;

// A page of another user's intimacy with roles.
class GetOtherUserIntimacyListResult : public MessageResult {
    ZEPH_RECORD(GetOtherUserIntimacyListResult)
public:
    std::shared_ptr<PageResult> page;
    QList<std::shared_ptr<IntimacyModel>> data;
};
