/*
 * Builds a new-question request through five overloads that grow by adding fields, plus an invitee
 * setter. Each longer overload builds on a shorter one, then sets only the fields it adds. Only
 * the fields in the table go out with the request, so filePath stays local and is only carried
 * alongside it.
 */
#include "api/requests/QuestionSaveParam.h"

#include "api/records/RecordSchema.h"
#include "api/requests/Invitations.h"

#include <QtCore/QStringList>
#include <tuple>

// filePath stays out of the table: a local path never goes to the server.
ZEPH_RECORD_FIELDS(QuestionSaveParam, BaseParam, ZF(title), ZF(question), ZF(userid), ZF(invitation),
                   ZF(inviteIds), ZF(property), ZF(newsid), ZF(webLink))

std::shared_ptr<QuestionSaveParam> QuestionSaveParam::paramWithTitle(const QString& title,
                                                                     const QString& question,
                                                                     const QString& userid, bool invitation) {
    // The base form sets the four core fields. property, newsid, webLink, inviteIds and filePath
    // stay empty.
    auto p = std::make_shared<QuestionSaveParam>();
    std::tie(p->title, p->question, p->userid, p->invitation) = std::tie(title, question, userid, invitation);
    return p;
}

std::shared_ptr<QuestionSaveParam> QuestionSaveParam::paramWithTitle(const QString& title,
                                                                     const QString& question,
                                                                     const QString& userid, bool invitation,
                                                                     const QString& property) {
    // Reuses the base form, then adds the category in property.
    auto p = paramWithTitle(title, question, userid, invitation);
    p->property = property;
    return p;
}

std::shared_ptr<QuestionSaveParam> QuestionSaveParam::paramWithTitle(const QString& title,
                                                                     const QString& question,
                                                                     const QString& userid, bool invitation,
                                                                     const QString& property,
                                                                     const QString& newsid) {
    // Goes back to the four-argument form, not the five-argument one, and sets property and newsid
    // itself.
    auto p = paramWithTitle(title, question, userid, invitation);
    std::tie(p->property, p->newsid) = std::tie(property, newsid);
    return p;
}

std::shared_ptr<QuestionSaveParam> QuestionSaveParam::paramWithTitle(
    const QString& title, const QString& question, const QString& userid, bool invitation,
    const QString& property, const QString& newsid, const QString& webLink) {
    // Builds on the six-argument form, so every field that form sets is filled before webLink.
    auto p = paramWithTitle(title, question, userid, invitation, property, newsid);
    p->webLink = webLink;
    return p;
}

std::shared_ptr<QuestionSaveParam> QuestionSaveParam::paramWithTitle(
    const QString& title, const QString& question, const QString& userid, bool invitation,
    const QString& property, const QString& newsid, const QString& webLink, const QString& inviteIds,
    const QString& filePath) {
    // inviteIds is taken as given here, with scoreCount untouched. Only setInvitedUsers keeps
    // inviteIds and scoreCount in step.
    auto p = paramWithTitle(title, question, userid, invitation, property, newsid, webLink);
    std::tie(p->inviteIds, p->filePath) = std::tie(inviteIds, filePath);
    return p;
}

// Example: ids {"7","9"} give inviteIds "7,9" and scoreCount invitations::cost(2). An empty list
// gives "" and cost(0).
void QuestionSaveParam::setInvitedUsers(const QStringList& userIds) {
    // No invitee still travels, as the empty text (join gives a null text).
    inviteIds = userIds.isEmpty() ? QStringLiteral("") : userIds.join(u',');
    scoreCount = invitations::cost(userIds.size());
}
