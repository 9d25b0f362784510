#pragma once
#include <QtCore/QString>

// What other folders need of the first step of asking, which they make by
// name ("QuestionViewController") and push: the role to ask, filled in.
class AskQuestionScreen {
public:
    static QString screenTypeName() { return QStringLiteral("QuestionViewController"); }
    virtual ~AskQuestionScreen() = default;
    virtual void setQuestionTitle(const QString& questionTitle) = 0;
};
