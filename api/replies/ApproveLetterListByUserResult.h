#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class ApproveLetterGroupModel;
class PageResult;

// A page of approval letters grouped by date, under "list".
class ApproveLetterListByUserResult : public MessageResult {
    ZEPH_RECORD(ApproveLetterListByUserResult)
public:
    std::shared_ptr<PageResult> page;
    QList<std::shared_ptr<ApproveLetterGroupModel>> list;
};
