#pragma once
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

class MainAnswerModel;
class QuestionDetailParam;
class QuestionModel;
class UIViewController;

// What the question page hands the essence-picture answer picker, which it
// makes by name ("SelectAnswersToCreateEssencePictureViewController").
class SelectAnswersScreen {
public:
    static QString typeName() { return QStringLiteral("SelectAnswersToCreateEssencePictureViewController"); }
    virtual ~SelectAnswersScreen() = default;
    virtual void setQuestion(const std::shared_ptr<QuestionModel>& question) = 0;
    virtual void setParam(const std::shared_ptr<QuestionDetailParam>& param) = 0;
    // The screen the picker returns to; held weakly.
    virtual void setSourceController(const std::weak_ptr<UIViewController>& source) = 0;
    // Appended to the picker's own list of answers.
    virtual void appendShowAnswers(const QList<std::shared_ptr<MainAnswerModel>>& answers) = 0;
    // Opened from the role search's question results (a pull-down then
    // replaces the records and their marks); the question page leaves it off.
    virtual void setFromSearch(bool /*fromSearch*/) {}
};
