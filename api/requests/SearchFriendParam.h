/*
 * Declares the friend-search request: two text fields and one factory that returns a shared
 * pointer.
 */
#pragma once

#include "api/requests/BaseParam.h"

// Users whose name matches attentionName.
class SearchFriendParam : public BaseParam {
    ZEPH_RECORD(SearchFriendParam)
public:
    static std::shared_ptr<SearchFriendParam> paramWithUserId(const QString& userId,
                                                              const QString& attentionName);

    QString userId, attentionName;
};
