#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class IntimacyGroupModel;
class PageResult;

// The user's intimacy grouped by role type; `sum` is the relation count.
// Also the reply of the honor removal and the reward claim, whose callers
// read only the envelope.
class IntimacyListResult : public MessageResult {
    ZEPH_RECORD(IntimacyListResult)
public:
    QList<std::shared_ptr<IntimacyGroupModel>> data;
    std::shared_ptr<PageResult> page;
    qint64 sum = 0;
};
