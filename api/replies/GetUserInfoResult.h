#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class ADLinkModel;
class UserInfoCountModel;
class UserInfoModel;

// The user's own space: the counters, the profile and the advertisement
// links shown in it.
class GetUserInfoResult : public MessageResult {
    ZEPH_RECORD(GetUserInfoResult)
public:
    std::shared_ptr<UserInfoCountModel> count;
    std::shared_ptr<UserInfoModel> userInfo;
    QList<std::shared_ptr<ADLinkModel>> data;
};
