/*
 * Builds the answer-invitation request, filled all at once by paramWithUserId or with inviteIds
 * and scoreCount set together by setInvitedUsers.
 */
#include "api/requests/InviteReplayParam.h"

#include "api/records/RecordSchema.h"
#include "api/requests/Invitations.h"

#include <QtCore/QStringList>
#include <tuple>

ZEPH_RECORD_FIELDS(InviteReplayParam, BaseParam, ZF(userId), ZF(userKey), ZF(inviteIds), ZF(questionId),
                   ZF(roleId), ZF(roleName))

std::shared_ptr<InviteReplayParam> InviteReplayParam::paramWithUserId(
    const QString& userId, const QString& userKey, const QString& roleId, const QString& roleName,
    const QString& questionId, const QString& inviteIds, qint64 scoreCount) {
    auto p = std::make_shared<InviteReplayParam>();
    // Stores every argument as given; scoreCount is not recomputed from inviteIds here.
    std::tie(p->userId, p->userKey, p->roleId, p->roleName, p->questionId, p->inviteIds, p->scoreCount) =
        std::tie(userId, userKey, roleId, roleName, questionId, inviteIds, scoreCount);
    return p;
}

void InviteReplayParam::setInvitedUsers(const QStringList& userIds) {
    // No invitee still travels, as the empty text (join gives a null text).
    inviteIds = userIds.isEmpty() ? QStringLiteral("") : userIds.join(u',');
    // Three invitees "a,b,c" cost 3 × 4 = 12 points; none give an empty inviteIds and 0.
    scoreCount = invitations::cost(userIds.size());
}
