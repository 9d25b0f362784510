/*
 * Builds a friend-search request from the searching user's id and the name to match.
 */
#include "api/requests/SearchFriendParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(SearchFriendParam, BaseParam, ZF(userId), ZF(attentionName))

std::shared_ptr<SearchFriendParam> SearchFriendParam::paramWithUserId(const QString& userId,
                                                                      const QString& attentionName) {
    auto p = std::make_shared<SearchFriendParam>();
    // Both fields are paired by position with the arguments. attentionName is passed through
    // unchanged, with no trimming.
    std::tie(p->userId, p->attentionName) = std::tie(userId, attentionName);
    return p;
}
