#pragma once

#include "api/requests/BaseParam.h"

// A new question: title is the role asked, property the question category,
// newsid/webLink the news item it is about. scoreCount carries the cost of the
// invitations. filePath names the local picture for the upload and is never a
// form field.
class QuestionSaveParam : public BaseParam {
    ZEPH_RECORD(QuestionSaveParam)
public:
    static std::shared_ptr<QuestionSaveParam> paramWithTitle(const QString& title, const QString& question,
                                                             const QString& userid, bool invitation);
    static std::shared_ptr<QuestionSaveParam> paramWithTitle(const QString& title, const QString& question,
                                                             const QString& userid, bool invitation,
                                                             const QString& property);
    static std::shared_ptr<QuestionSaveParam> paramWithTitle(const QString& title, const QString& question,
                                                             const QString& userid, bool invitation,
                                                             const QString& property, const QString& newsid);
    static std::shared_ptr<QuestionSaveParam> paramWithTitle(const QString& title, const QString& question,
                                                             const QString& userid, bool invitation,
                                                             const QString& property, const QString& newsid,
                                                             const QString& webLink);
    static std::shared_ptr<QuestionSaveParam> paramWithTitle(const QString& title, const QString& question,
                                                             const QString& userid, bool invitation,
                                                             const QString& property, const QString& newsid,
                                                             const QString& webLink, const QString& inviteIds,
                                                             const QString& filePath);

    // Sets inviteIds to the comma-joined ids and scoreCount to their cost.
    void setInvitedUsers(const QStringList& userIds);

    QString title, question, userid, inviteIds, property, newsid, webLink;
    bool invitation = false;
    QString filePath;
};
