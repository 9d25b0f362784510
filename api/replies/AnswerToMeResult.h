#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class PageResult;
class UserAnswerToUserModel;

// A page of the answers given to the user.
class AnswerToMeResult : public MessageResult {
    ZEPH_RECORD(AnswerToMeResult)
public:
    std::shared_ptr<PageResult> page;
    QList<std::shared_ptr<UserAnswerToUserModel>> data;
};
