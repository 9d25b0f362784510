#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <array>
#include <memory>

class MainAnswerModel;
class QuestionModel;
class RecommondInfoModel;
class RoleModel;

// The question page: the question, its main answers in three groups
// (newest, from followed users, hottest), recommended roles, the
// recommendation block and the posting-ban window (`presentTime` the
// server's time, `failureTime` the end of the user's ban in this
// question's category, both "yyyy-MM-dd HH:mm:ss"). Everything, the stored
// success flag too, is read from under "baseObj"; "sysResp" stays at the
// top and decides success() when present.
class QuestionDetailResult : public MessageResult {
    ZEPH_RECORD(QuestionDetailResult)
public:
    QList<std::shared_ptr<MainAnswerModel>> answerNew;
    QList<std::shared_ptr<MainAnswerModel>> answerAttention;
    QList<std::shared_ptr<MainAnswerModel>> answer;
    // The three groups in the page's order: newest, followed, hottest.
    std::array<const QList<std::shared_ptr<MainAnswerModel>>*, 3> answerGroups() const {
        return {&answerNew, &answerAttention, &answer};
    }
    QList<std::shared_ptr<RoleModel>> recommend;
    std::shared_ptr<QuestionModel> question;
    std::shared_ptr<RecommondInfoModel> info;
    QString presentTime;
    QString failureTime;
};
