#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class PageResult;
class UserAnswerToUserModel;

// A page of the user's own answers.
class MineAnswerResult : public MessageResult {
    ZEPH_RECORD(MineAnswerResult)
public:
    std::shared_ptr<PageResult> page;
    QList<std::shared_ptr<UserAnswerToUserModel>> data;
};
