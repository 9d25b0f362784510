#pragma once
#include "feed/earlier/AttentionFeedViewController.h"
#include "shell/contracts/RefreshType.h"

#include <memory>

class DynamicListParam;

// The general attention feed, the older home screen's second page: what
// happened around the roles and users the user follows while signed in,
// roles to follow otherwise. A tap reloads the whole table.
class DynamicViewController : public AttentionFeedViewController {
public:
    static std::shared_ptr<DynamicViewController> create();
    ~DynamicViewController() override;

    QString cacheKey() const override { return QStringLiteral("AttentionQuestionKey"); }
    // Made once; every read carries the current account's id.
    std::shared_ptr<DynamicListParam> param();
    void getdynamicListWithParam(const std::shared_ptr<DynamicListParam>& param, RefreshType refreshType);

protected:
    DynamicViewController();

    bool activityKindNow() const override;
    std::shared_ptr<PageParam> pageParam() override;
    void sendActivityRequest(ActivityReply reply, Failure failure) override;
    void loadRoleList(RefreshType refreshType) override;
    bool refillsTappedRow() const override { return false; }

private:
    std::shared_ptr<DynamicListParam> param_;
};
