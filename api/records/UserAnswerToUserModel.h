#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

class RoleModel;

// An answer of the user's own answers or of the answers to the user, with the
// question it belongs to.
class UserAnswerToUserModel : public Record {
    ZEPH_RECORD(UserAnswerToUserModel)
public:
    UserAnswerToUserModel();
    ~UserAnswerToUserModel() override;

    QString id;  // answer id
    QString questionId;
    QString parentId;    // "0" for a main answer, else the main answer replied to
    QString hfUserName;  // user replied to
    QString userId;      // answering user
    QString userName;
    QString roleId;  // role the answer is given in
    QString title;   // role the question is put to
    QString question;
    QString answerId;  // kept, not read
    QString answer;
    QString createTime;  // kept, not read
    QString flag;
    qint64 xiliNum = 0;
    qint64 number = 0;        // answers of the question
    QString fk_unit_user_id;  // asker
    QString questionType;
    QString questionTypeName;
    QString webLink;
    QString photo_url;
    qint64 roleNum = 0;
    double photo_width = 0;
    double photo_height = 0;
    QString endDateTime;  // kept, not read
    qint64 pass = 0;      // review state of the question, as QuestionModel::pass

    const QString& rolenames() const { return rolenames_; }
    void setRolenames(const QString& text);  // also rebuilds roles()
    const QList<std::shared_ptr<RoleModel>>& roles() const { return roles_; }

private:
    QString rolenames_;
    QList<std::shared_ptr<RoleModel>> roles_;
};
