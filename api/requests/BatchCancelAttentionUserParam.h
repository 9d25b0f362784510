/*
 * Declares the request that drops several follows in one call.
 */
#pragma once

#include "api/requests/BaseParam.h"

// Unfollows the comma-joined user ids at once.
class BatchCancelAttentionUserParam : public BaseParam {
    ZEPH_RECORD(BatchCancelAttentionUserParam)
public:
    static std::shared_ptr<BatchCancelAttentionUserParam> paramWithUserId(const QString& userId,
                                                                          const QString& userKey,
                                                                          const QString& ids);

    // Unlike most requests here, the key is camel-case userKey, so it is sent under that spelling
    // rather than user_key.
    QString userId, userKey, ids;
};
