#pragma once
#include <QtCore/QString>

#include <memory>

class QuestionModel;

// What the question page needs of the invitation sheet for an existing
// question, which it makes by name ("InviteCosplayerViewController"): the
// question, set before the sheet's view loads.
class InviteCosplayerScreen {
public:
    static QString typeName() { return QStringLiteral("InviteCosplayerViewController"); }
    virtual ~InviteCosplayerScreen() = default;
    virtual std::shared_ptr<QuestionModel> question() const = 0;
    virtual void setQuestion(std::shared_ptr<QuestionModel> question) = 0;
};
