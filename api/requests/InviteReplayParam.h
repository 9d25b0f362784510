#pragma once

#include "api/requests/BaseParam.h"

// Invitations to answer question questionId as role roleId/roleName:
// inviteIds is the comma-joined invitees, scoreCount what they cost.
class InviteReplayParam : public BaseParam {
    ZEPH_RECORD(InviteReplayParam)
public:
    static std::shared_ptr<InviteReplayParam> paramWithUserId(const QString& userId, const QString& userKey,
                                                              const QString& roleId, const QString& roleName,
                                                              const QString& questionId,
                                                              const QString& inviteIds, qint64 scoreCount);

    // Sets inviteIds to the comma-joined ids and scoreCount to their cost.
    void setInvitedUsers(const QStringList& userIds);

    QString userId, userKey, inviteIds, questionId, roleId, roleName;
};
