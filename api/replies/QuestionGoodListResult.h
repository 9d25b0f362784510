#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class PageResult;
class QuestionGoodModel;

// A page of essence pictures, under "questionGood" or "data" depending on
// the operation; read them through questionGood().
class QuestionGoodListResult : public MessageResult {
    ZEPH_RECORD(QuestionGoodListResult)
public:
    QList<std::shared_ptr<QuestionGoodModel>> data;
    std::shared_ptr<PageResult> page;

    // The pictures under "questionGood" when the reply had that key, else
    // those under "data".
    const QList<std::shared_ptr<QuestionGoodModel>>& questionGood() const {
        return hasQuestionGood_ ? questionGood_ : data;
    }
    void setQuestionGood(QList<std::shared_ptr<QuestionGoodModel>> list) {
        questionGood_ = std::move(list);
        hasQuestionGood_ = true;
    }

private:
    QList<std::shared_ptr<QuestionGoodModel>> questionGood_;
    bool hasQuestionGood_ = false;
};
