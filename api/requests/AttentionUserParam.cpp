/*
 * Builds the follow or unfollow request for a user, declaring userid, useriid and state as its
 * fields over BaseParam's.
 */
#include "api/requests/AttentionUserParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(AttentionUserParam, BaseParam, ZF(userid), ZF(useriid), ZF(state))

std::shared_ptr<AttentionUserParam> AttentionUserParam::paramWithUserId(const QString& userId,
                                                                        const QString& useriid,
                                                                        const QString& state) {
    auto p = std::make_shared<AttentionUserParam>();
    // userId goes into userid and useriid names the other user; state is passed on as the given
    // string, not a bool.
    std::tie(p->userid, p->useriid, p->state) = std::tie(userId, useriid, state);
    return p;
}
