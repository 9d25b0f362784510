#pragma once

#include "api/records/Record.h"

class NewsRoleModel;
class QuestionModel;

// What a news item relates to: questions about it and related roles.
class NewsCorrelationQuestionModel : public Record {
    ZEPH_RECORD(NewsCorrelationQuestionModel)
public:
    NewsCorrelationQuestionModel();
    ~NewsCorrelationQuestionModel() override;

    QList<std::shared_ptr<QuestionModel>> questionlist;
    QList<std::shared_ptr<NewsRoleModel>> newrolelist;  // JSON "newRoleList": the roles the page lists
    QList<std::shared_ptr<NewsRoleModel>> rolelist;     // read when a role entry is tapped
};
