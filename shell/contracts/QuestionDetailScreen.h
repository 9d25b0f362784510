#pragma once
#include <QtCore/QString>
#include <memory>

class QuestionDetailParam;
class QuestionModel;

// What the lists need of the question page, which they make by name
// (QuestionDetailOpener): the question shown at once and the page's request.
class QuestionDetailScreen {
public:
    static QString typeName() { return QStringLiteral("QuestionDetailViewController"); }
    virtual ~QuestionDetailScreen() = default;
    virtual void setQuestion(const std::shared_ptr<QuestionModel>& question) = 0;
    virtual void setParam(const std::shared_ptr<QuestionDetailParam>& param) = 0;
};
