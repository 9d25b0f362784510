/*
 * Builds the user card request, declaring roleId, userid and attention_user as its fields over
 * BaseParam's.
 */
#include "api/requests/GetAttentionParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(GetAttentionParam, BaseParam, ZF(roleId), ZF(userid), ZF(attention_user))

std::shared_ptr<GetAttentionParam> GetAttentionParam::paramWithUserId(const QString& userId,
                                                                      const QString& attentionUserId) {
    // The two-argument overload forwards an empty roleId, so the request carries no role unless
    // the three-argument form is used.
    return paramWithUserId(userId, attentionUserId, QString());
}

std::shared_ptr<GetAttentionParam> GetAttentionParam::paramWithUserId(const QString& userId,
                                                                      const QString& attentionUserId,
                                                                      const QString& roleId) {
    auto p = std::make_shared<GetAttentionParam>();
    // attentionUserId is stored in attention_user, the user whose card is asked for; userid is the
    // viewer.
    std::tie(p->userid, p->attention_user, p->roleId) = std::tie(userId, attentionUserId, roleId);
    return p;
}
