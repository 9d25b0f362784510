#pragma once
#include "feed/earlier/AttentionFeedViewController.h"
#include "shell/contracts/RefreshType.h"

#include <memory>

class DynamicListParam;

// The followed roles' feed. It lists activity only while logins are
// required and somebody is signed in; with the login switch off it
// recommends roles, whose pictures open their pages.
class AttentionVirtualRoleDynamicViewController : public AttentionFeedViewController {
public:
    static std::shared_ptr<AttentionVirtualRoleDynamicViewController> create();
    ~AttentionVirtualRoleDynamicViewController() override;

    static constexpr quint64 kAttentionDynamicType = 2;

    QString cacheKey() const override { return QStringLiteral("AttentionVirtualRoleQuestionKey"); }
    // Made once; every read carries the current account's id.
    std::shared_ptr<DynamicListParam> param();
    void getdynamicVirtualRoleListWithParam(const std::shared_ptr<DynamicListParam>& param,
                                            RefreshType refreshType);

protected:
    AttentionVirtualRoleDynamicViewController();

    bool activityKindNow() const override;
    std::shared_ptr<PageParam> pageParam() override;
    void sendActivityRequest(ActivityReply reply, Failure failure) override;
    void loadRoleList(RefreshType refreshType) override;
    void markShown(DynamicModel& model) override;
    void wireRoleRow(LogoutDynamicCell& cell, const std::shared_ptr<RoleModel>& role) override;

private:
    std::shared_ptr<DynamicListParam> param_;
};
