#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>
#include <QtCore/QString>

class AnswerModel;
class QuestionModel;
class RecommondInfoModel;
class RoleModel;

// A question's answer list: the question, its answers, the recommendation
// block and the roles recommended for answering. Those come as text in
// `roles` (items "name#photo" joined by ","); setting it rebuilds
// `recommendRoles`.
class AnswerListResult : public MessageResult {
    ZEPH_RECORD(AnswerListResult)
public:
    QList<std::shared_ptr<AnswerModel>> data;
    std::shared_ptr<QuestionModel> question;
    QList<std::shared_ptr<RoleModel>> recommendRoles;  // built from roles, not read from the reply
    std::shared_ptr<RecommondInfoModel> info;

    const QString& roles() const { return roles_; }
    // Stores the text and replaces recommendRoles by one server role per
    // item: the part before the first "#" is the name, the part after the
    // last "#" the photo address (an item without "#" gives both). A null
    // text gives no roles, an empty one a single empty role.
    void setRoles(const QString& roles);

private:
    QString roles_;
};
