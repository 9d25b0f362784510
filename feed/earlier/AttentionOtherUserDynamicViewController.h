#pragma once
#include "feed/earlier/AttentionFeedViewController.h"
#include "shell/contracts/RefreshType.h"

#include <memory>

class GetAttentionOtherUserQuestionListParam;

// The followed users' feed: their new questions, and their new answers in
// the social folder's answer row when one is registered. Signed out it
// asks nothing and says a login shows it. No separators.
class AttentionOtherUserDynamicViewController : public AttentionFeedViewController {
public:
    static std::shared_ptr<AttentionOtherUserDynamicViewController> create();
    ~AttentionOtherUserDynamicViewController() override;

    static constexpr quint64 kAttentionDynamicType = 1;
    static QString signedOutText() { return QStringLiteral("登陆后可查看关注的用户状态"); }

    QString cacheKey() const override { return QStringLiteral("AttentionOtherUserQuestionKey"); }
    // Made once; every read carries the current account's id.
    std::shared_ptr<GetAttentionOtherUserQuestionListParam> param();
    void getdynamicOtherUserListWithParam(
        const std::shared_ptr<GetAttentionOtherUserQuestionListParam>& param, RefreshType refreshType);

    void viewDidLoad() override;

protected:
    AttentionOtherUserDynamicViewController();

    bool activityKindNow() const override;
    std::shared_ptr<PageParam> pageParam() override;
    void sendActivityRequest(ActivityReply reply, Failure failure) override;
    void loadRoleList(RefreshType refreshType) override;
    void markShown(DynamicModel& model) override;
    bool followsUsers() const override { return true; }

private:
    std::shared_ptr<GetAttentionOtherUserQuestionListParam> param_;
};
