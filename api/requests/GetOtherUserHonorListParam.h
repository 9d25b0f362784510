/*
 * Declares a paged record whose only own field is otherUserId; its factory also takes the page to
 * fetch.
 */
#pragma once

#include "api/requests/PageParam.h"

// Another user's honors.
class GetOtherUserHonorListParam : public PageParam {
    ZEPH_RECORD(GetOtherUserHonorListParam)
public:
    static std::shared_ptr<GetOtherUserHonorListParam> paramWithOtherUserId(const QString& otherUserId,
                                                                            qint64 nextPage);

    QString otherUserId;
};
