#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class GetOtherUserInfoCount;
class PageResult;
class QuestionGoodModel;
class QuestionModel;
class UserInfoModel;

// Another user's space: the profile, the counts, whether the signed-in
// user follows this user, the user's questions (`qList`, paged by
// `qpage`), answers (`aList`, paged by `apage`) and essence pictures
// (`questionGoods`, from "questionGoodList").
class GetOtherUserInfoResult : public MessageResult {
    ZEPH_RECORD(GetOtherUserInfoResult)
public:
    std::shared_ptr<PageResult> qpage;
    std::shared_ptr<PageResult> apage;
    std::shared_ptr<GetOtherUserInfoCount> count;
    QList<std::shared_ptr<QuestionModel>> qList;
    QList<std::shared_ptr<QuestionModel>> aList;
    QList<std::shared_ptr<QuestionGoodModel>> questionGoods;
    std::shared_ptr<UserInfoModel> userInfo;
    bool isAttention = false;
};
