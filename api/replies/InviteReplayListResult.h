#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class PageResult;
class QuestionModel;

// A page of questions the user was invited to answer.
class InviteReplayListResult : public MessageResult {
    ZEPH_RECORD(InviteReplayListResult)
public:
    QList<std::shared_ptr<QuestionModel>> data;
    std::shared_ptr<PageResult> page;
};
