/*
 * Declares a non-paged record holding the viewer's userId and the viewed otherUserId, both filled
 * by paramWithUserId.
 */
#pragma once

#include "api/requests/BaseParam.h"

// Another user's space as seen by userId.
class GetOtherUserInfoParam : public BaseParam {
    ZEPH_RECORD(GetOtherUserInfoParam)
public:
    static std::shared_ptr<GetOtherUserInfoParam> paramWithUserId(const QString& userId,
                                                                  const QString& otherUserId);

    QString userId, otherUserId;
};
