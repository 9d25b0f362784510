/*
 * Declares a paged record keyed by otherUserId, whose factory takes the page number alongside the
 * user id.
 */
#pragma once

#include "api/requests/PageParam.h"

// Another user's intimacy with roles.
class GetOtherUserIntimacyListParam : public PageParam {
    ZEPH_RECORD(GetOtherUserIntimacyListParam)
public:
    static std::shared_ptr<GetOtherUserIntimacyListParam> paramWithOtherUserId(const QString& otherUserId,
                                                                               qint64 nextPage);

    QString otherUserId;
};
