#pragma once

#include <QtCore/QString>

// What the first step of asking hands to the second, which it makes by name
// ("QuestionSecondStepViewController", a BaseViewController whose
// sourceViewController it also sets) before pushing it.
class QuestionSecondStepScreen {
public:
    static QString typeName() { return QStringLiteral("QuestionSecondStepViewController"); }
    virtual ~QuestionSecondStepScreen() = default;
    virtual void setQuestionTitle(const QString& roleName) = 0;
    virtual void setQuestion(const QString& text) = 0;
    virtual void setNewsId(const QString& newsId) = 0;
    virtual void setWebLink(const QString& webLink) = 0;
};
