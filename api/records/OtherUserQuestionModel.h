/*
 * A question record for another user's space. Its public fields mirror the wire keys, and the
 * nested answers are shared records. The role-name text is kept private next to the roles parsed
 * from it, and both change only through setRolenames.
 */
#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

class OtherUserAnswerModel;
class RoleModel;

// A question of another user's space with the answers given there.
class OtherUserQuestionModel : public Record {
    ZEPH_RECORD(OtherUserQuestionModel)
public:
    // These are declared out of line, with the header only forward-declaring the answer and role
    // classes it holds.
    OtherUserQuestionModel();
    ~OtherUserQuestionModel() override;

    QString id;
    QString title;
    QString questionTypeName;
    QString questionType;
    QString fk_virtual_role_id;
    QString fk_unit_user_id;
    QString question;
    QString Create_time;
    QString update_time;
    QString mark;
    QString property;
    QString version;
    QString webLink;
    QString startDateTime;
    QString endDateTime;
    QString location;
    QString qq;
    QString sina;
    QString small_chart_4;
    QString pass_time;
    QString photo_url;
    qint64 number = 0;
    qint64 rolenum = 0;
    qint64 ban = 0;
    double photo_height = 0;
    double photo_width = 0;
    bool pass = false;
    bool is_new = false;
    bool activity = false;
    // Each element of the "aList" array is decoded as its own shared answer record.
    QList<std::shared_ptr<OtherUserAnswerModel>> aList;

    const QString& rolenames() const { return rolenames_; }
    void setRolenames(const QString& text);  // also rebuilds roles()
    const QList<std::shared_ptr<RoleModel>>& roles() const { return roles_; }

private:
    QString rolenames_;
    // Only setRolenames writes this list, so it stays in step with rolenames_.
    QList<std::shared_ptr<RoleModel>> roles_;
};
