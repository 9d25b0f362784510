/*
 * Declares a paged record carrying both userId and userKey, with a factory that also takes the
 * page.
 */
#pragma once

#include "api/requests/PageParam.h"

// The user's intimacy with roles.
class IntimacyListParam : public PageParam {
    ZEPH_RECORD(IntimacyListParam)
public:
    static std::shared_ptr<IntimacyListParam> paramWithUserId(const QString& userId, const QString& userKey,
                                                              qint64 nextPage);

    QString userId, userKey;
};
