/*
 * Declares a non-paged record pairing the news item's newsid with the rolename whose questions are
 * listed.
 */
#pragma once

#include "api/requests/BaseParam.h"

// Questions about one role within one news item.
class NewsRoleCorrelationQuestionListParam : public BaseParam {
    ZEPH_RECORD(NewsRoleCorrelationQuestionListParam)
public:
    static std::shared_ptr<NewsRoleCorrelationQuestionListParam> paramWithNewsId(const QString& newsId,
                                                                                 const QString& roleName);

    QString newsid, rolename;
};
