/*
 * Supplies the followed-roles hooks of the shared attention feed. Activity is asked for only when
 * both the login check and the login switch hold; otherwise the shared role-list loader runs with
 * the same parameter record, which is made once and gets the current account's id on every read.
 * Shown records are marked as type 2, and each role row's picture opens that role's page.
 */
#include "feed/earlier/AttentionVirtualRoleDynamicViewController.h"

#include "api/client/APITools.h"
#include "api/records/DynamicModel.h"
#include "api/records/RoleModel.h"
#include "api/records/UserModel.h"
#include "api/replies/LoginDynamicListResult.h"
#include "api/requests/DynamicListParam.h"
#include "feed/earlier/cells/LogoutDynamicCell.h"
#include "platform/foundation/WeakGuard.h"
#include "shell/AppDelegate.h"
#include "shell/stores/HomeCacheTool.h"

std::shared_ptr<AttentionVirtualRoleDynamicViewController>
AttentionVirtualRoleDynamicViewController::create() {
    return std::shared_ptr<AttentionVirtualRoleDynamicViewController>(
        new AttentionVirtualRoleDynamicViewController());
}

AttentionVirtualRoleDynamicViewController::AttentionVirtualRoleDynamicViewController() = default;
AttentionVirtualRoleDynamicViewController::~AttentionVirtualRoleDynamicViewController() = default;

bool AttentionVirtualRoleDynamicViewController::activityKindNow() const {
    return AppDelegate::isLogin() && HomeCacheTool::isOpenAuthentic();
}

std::shared_ptr<DynamicListParam> AttentionVirtualRoleDynamicViewController::param() {
    if (!param_) param_ = DynamicListParam::param();
    // Refreshed on each read, so the role list and the activity request both follow the signed-in
    // account.
    param_->userid = AppDelegate::user()->userid;
    return param_;
}

std::shared_ptr<PageParam> AttentionVirtualRoleDynamicViewController::pageParam() {
    return param();
}

void AttentionVirtualRoleDynamicViewController::getdynamicVirtualRoleListWithParam(
    const std::shared_ptr<DynamicListParam>& param, RefreshType refreshType) {
    // Null keeps the current record.
    if (param) param_ = param;
    loadPage(refreshType);
}

void AttentionVirtualRoleDynamicViewController::sendActivityRequest(ActivityReply reply, Failure failure) {
    APITools::LoginDynamicListWithParam(param(), reply, [failure](const Error&) { failure(); });
}

void AttentionVirtualRoleDynamicViewController::loadRoleList(RefreshType refreshType) {
    loadRoleListWith(param(), refreshType);
}

void AttentionVirtualRoleDynamicViewController::markShown(DynamicModel& model) {
    model.attentionDynamicType = kAttentionDynamicType;
}

void AttentionVirtualRoleDynamicViewController::wireRoleRow(LogoutDynamicCell& cell,
                                                            const std::shared_ptr<RoleModel>& role) {
    // The tap block holds the role weakly, so a cell kept by the table does not keep the record
    // alive; once the record is gone a tap does nothing.
    std::weak_ptr<RoleModel> weakRole = role;
    cell.setTapHeaderBlock(weakGuard(feedSelf(), [this, weakRole] {
        if (auto shown = weakRole.lock()) openRolePage(*shown);
    }));
}
