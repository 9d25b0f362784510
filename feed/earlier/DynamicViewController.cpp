/*
 * Supplies the general attention feed's hooks: activity by the login-list request while signed in,
 * the shared role recommendations otherwise, both through one parameter record made once and
 * carrying the current account's id. It leaves markShown at the base's empty default, so shown
 * records are not marked.
 */
#include "feed/earlier/DynamicViewController.h"

#include "api/client/APITools.h"
#include "api/records/UserModel.h"
#include "api/replies/LoginDynamicListResult.h"
#include "api/requests/DynamicListParam.h"
#include "shell/AppDelegate.h"

std::shared_ptr<DynamicViewController> DynamicViewController::create() {
    return std::shared_ptr<DynamicViewController>(new DynamicViewController());
}

DynamicViewController::DynamicViewController() = default;
DynamicViewController::~DynamicViewController() = default;

bool DynamicViewController::activityKindNow() const {
    return AppDelegate::isLogin();
}

std::shared_ptr<DynamicListParam> DynamicViewController::param() {
    if (!param_) param_ = DynamicListParam::param();
    // Set on every read, so a sign-in between pages changes whose feed the next request asks for.
    param_->userid = AppDelegate::user()->userid;
    return param_;
}

std::shared_ptr<PageParam> DynamicViewController::pageParam() {
    return param();
}

void DynamicViewController::getdynamicListWithParam(const std::shared_ptr<DynamicListParam>& param,
                                                    RefreshType refreshType) {
    if (param) param_ = param;
    loadPage(refreshType);
}

void DynamicViewController::sendActivityRequest(ActivityReply reply, Failure failure) {
    APITools::LoginDynamicListWithParam(param(), reply, [failure](const Error&) { failure(); });
}

void DynamicViewController::loadRoleList(RefreshType refreshType) {
    loadRoleListWith(param(), refreshType);
}
