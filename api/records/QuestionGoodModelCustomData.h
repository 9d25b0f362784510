#pragma once

#include "api/records/Record.h"

class MainAnswerModel;
class QuestionModel;

// The content document of an essence picture: the question and the chosen
// main answers, each with its chosen replies.
class QuestionGoodModelCustomData : public Record {
    ZEPH_RECORD(QuestionGoodModelCustomData)
public:
    QuestionGoodModelCustomData();
    ~QuestionGoodModelCustomData() override;

    QList<std::shared_ptr<MainAnswerModel>> data;
    std::shared_ptr<QuestionModel> question;
};
