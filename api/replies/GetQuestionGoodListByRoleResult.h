#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class PageResult;
class QuestionGoodModel;

// A page of a role's essence pictures. No operation returns it (that list
// is decoded as QuestionGoodListResult).
class GetQuestionGoodListByRoleResult : public MessageResult {
    ZEPH_RECORD(GetQuestionGoodListByRoleResult)
public:
    std::shared_ptr<PageResult> page;
    QList<std::shared_ptr<QuestionGoodModel>> data;
};
