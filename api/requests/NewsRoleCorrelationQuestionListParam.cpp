/*
 * Builds the request for one role's questions within a news item; the factory stores newsId as
 * newsid and roleName as rolename, the keys the schema registers.
 */
#include "api/requests/NewsRoleCorrelationQuestionListParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(NewsRoleCorrelationQuestionListParam, BaseParam, ZF(newsid), ZF(rolename))

std::shared_ptr<NewsRoleCorrelationQuestionListParam> NewsRoleCorrelationQuestionListParam::paramWithNewsId(
    const QString& newsId, const QString& roleName) {
    auto p = std::make_shared<NewsRoleCorrelationQuestionListParam>();
    std::tie(p->newsid, p->rolename) = std::tie(newsId, roleName);
    return p;
}
