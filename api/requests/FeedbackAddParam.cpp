/*
 * Builds the feedback submission request, declaring userid, username, onlykey and content as
 * fields over BaseParam's.
 */
#include "api/requests/FeedbackAddParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(FeedbackAddParam, BaseParam, ZF(userid), ZF(username), ZF(onlykey), ZF(content))

std::shared_ptr<FeedbackAddParam> FeedbackAddParam::paramWithUserId(const QString& userId,
                                                                    const QString& userName,
                                                                    const QString& content,
                                                                    const QString& onlykey) {
    auto p = std::make_shared<FeedbackAddParam>();
    // std::tie pairs by position, so content, the third argument, goes to content and onlykey, the
    // fourth, to onlykey, although onlykey is declared first.
    std::tie(p->userid, p->username, p->content, p->onlykey) = std::tie(userId, userName, content, onlykey);
    return p;
}
