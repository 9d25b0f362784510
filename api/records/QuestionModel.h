#pragma once

#include "api/records/Number.h"
#include "api/records/Record.h"

#include <QtCore/QString>

class AnswerModel;
class RoleModel;

// A question put to a role, as every feed, list, question page, essence
// picture and news page carries it. Several fields come under two keys
// depending on the reply (`questionId`/`id`, `photoUrl`/`photo_url`, ...);
// the record holds both and the paired getters fall back.
class QuestionModel : public Record {
    ZEPH_RECORD(QuestionModel)
public:
    QuestionModel();
    ~QuestionModel() override;

    quint64 currentShowOptionType = 0;  // local: state shown by the list cell
    QString id;
    quint64 flag = 0;   // 1: marked as essence
    QString title;      // role the question is put to
    QString newsTitle;  // JSON "newTitle"
    QString newsid;
    QString question;
    QString webLink;
    Number number;   // answers
    Number rolenum;  // roles taking part
    QString create_time;
    QString update_time;
    QString startDateTime;       // kept, not read
    QString endDateTime;         // kept, not read
    QString fk_unit_user_id;     // asker
    QString fk_virtual_role_id;  // role asked
    QString userName;            // JSON "user_name"
    QString questionType;        // category (role type) id
    QString questionTypeName;
    QString photo_url;
    double photo_width = 0;
    double photo_height = 0;
    Number qq;      // kept and archived, not read
    Number weixin;  // kept and archived, not read
    Number sina;    // kept and archived, not read
    QString answer;
    QString version;         // kept and archived, not read
    bool mark = false;       // kept, not read
    qint64 badCount = 0;     // kept, not read
    double photoHeight = 0;  // kept, not read
    double photoWidth = 0;   // kept, not read
    QString typeId;
    QString typeName;
    QString userId;  // asker, in replies that use this key
    QString roleId;
    QString property;       // kept and archived, not read
    bool isReplay = false;  // kept and archived, not read
    qint64 pass = 0;        // review: 0 under review, -1 rejected, else approved
    QList<std::shared_ptr<AnswerModel>> aList;
    qint64 titleCanUseCount = 0;  // kept, not read
    double viewHeight = 0;        // local: cached cell height

    // "id:name#photo" items joined by ","; setting it rebuilds roles().
    const QString& rolenames() const { return rolenames_; }
    void setRolenames(const QString& text);
    // At most four roles parsed from rolenames().
    const QList<std::shared_ptr<RoleModel>>& roles() const { return roles_; }
    // Replaces the parsed roles only; rolenames() stays as it was.
    void setRoles(const QList<std::shared_ptr<RoleModel>>& roles) { roles_ = roles; }

    // Paired keys: the own value when set (an empty string counts as set),
    // else the other key's.
    QString questionId() const { return questionId_.isNull() ? id : questionId_; }
    void setQuestionId(const QString& v) { questionId_ = v; }
    QString questionName() const { return questionName_.isNull() ? title : questionName_; }
    void setQuestionName(const QString& v) { questionName_ = v; }
    QString questionContent() const { return questionContent_.isNull() ? question : questionContent_; }
    void setQuestionContent(const QString& v) { questionContent_ = v; }
    QString photoUrl() const { return photoUrl_.isNull() ? photo_url : photoUrl_; }
    void setPhotoUrl(const QString& v) { photoUrl_ = v; }
    Number replyNumber() const { return replyNumber_.isNull() ? number : replyNumber_; }
    void setReplyNumber(const Number& v) { replyNumber_ = v; }
    Number roleNum() const { return roleNum_.isNull() ? rolenum : roleNum_; }
    void setRoleNum(const Number& v) { roleNum_ = v; }

    // `pass` read unsigned: a rejected question reads as all ones.
    quint64 auditState() const { return static_cast<quint64>(pass); }
    bool isUnderReview() const { return pass == 0; }
    bool isRejected() const { return pass == -1; }
    // The list cell's line for the signed-in user's own question: their name
    // followed by "の脑洞"; empty for anyone else's question or nobody signed in.
    QString userState() const;
    // The achievement line for an answer count of 10, 15, 20 ...; else empty.
    QString conditionState() const;

    // Keyed archive: 28 keys; roles() are rebuilt from "rolenames", fields
    // not archived come back at their initial values. encode and decode are
    // the record's encodeWithCoder and initWithCoder.
    void encode(ArchiveWriter& archive) const override;
    void decode(const ArchiveReader& archive) override;

private:
    QString rolenames_;
    QList<std::shared_ptr<RoleModel>> roles_;
    QString questionId_;
    QString questionName_;
    QString questionContent_;
    QString photoUrl_;
    Number replyNumber_;
    Number roleNum_;
};

// Makes the archived question records (QuestionModel and its subclasses)
// known to the type registry; call before reading an archive that holds them.
// Safe to call again.
void registerQuestionRecordTypes();
