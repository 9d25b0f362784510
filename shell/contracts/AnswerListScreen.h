#pragma once
#include <QtCore/QString>

#include <memory>

class AnswerListParam;

// What other folders need of the flat answer list of one question, which
// they make by name ("AnswerListViewController"): its request and the role
// the user came to play.
class AnswerListScreen {
public:
    static QString typeName() { return QStringLiteral("AnswerListViewController"); }
    virtual ~AnswerListScreen() = default;
    virtual void setParam(const std::shared_ptr<AnswerListParam>& param) = 0;
    virtual void setCosplayName(const QString& cosplayName) = 0;
};
