#pragma once
#include <QtCore/QString>

// What a screen needs to open the question composer, which it makes by name
// ("QuestionViewController"). The screen the flow returns to goes through
// the composer's screen base (sourceViewController).
class QuestionComposerScreen {
public:
    static QString typeName() { return QStringLiteral("QuestionViewController"); }

    virtual ~QuestionComposerScreen() = default;
    // The role put into the role field; empty leaves the field empty.
    virtual void setQuestionTitle(const QString& questionTitle) = 0;
    // The news item the question is about.
    virtual void setNewsId(const QString& newsId) = 0;
    virtual void setWebLink(const QString& webLink) = 0;
};
