#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class SystemMessageModel;

// The system messages (no paging block).
class GetSystemMessageListResult : public MessageResult {
    ZEPH_RECORD(GetSystemMessageListResult)
public:
    QList<std::shared_ptr<SystemMessageModel>> data;
};
