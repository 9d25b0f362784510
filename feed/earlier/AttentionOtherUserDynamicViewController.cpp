/*
 * Supplies the followed-users hooks of the shared attention feed. Signed in, it sends the followed
 * users' question-list request with one parameter record reused across pages and stamped with the
 * current account's id, and marks each shown record as type 1 and focused. Signed out, it sends
 * nothing: it puts a one-line header and an empty footer on the table and ends the refresh.
 */
#include "feed/earlier/AttentionOtherUserDynamicViewController.h"

#include "api/client/APITools.h"
#include "api/records/DynamicModel.h"
#include "api/records/UserModel.h"
#include "api/replies/GetAttentionOtherUserQuestionListResult.h"
#include "api/requests/GetAttentionOtherUserQuestionListParam.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "shell/AppDelegate.h"
#include "widgets/TextStyles.h"

// The constructor is protected, so the factory calls new itself; std::make_shared could not reach
// it.
std::shared_ptr<AttentionOtherUserDynamicViewController> AttentionOtherUserDynamicViewController::create() {
    return std::shared_ptr<AttentionOtherUserDynamicViewController>(
        new AttentionOtherUserDynamicViewController());
}

AttentionOtherUserDynamicViewController::AttentionOtherUserDynamicViewController() = default;
AttentionOtherUserDynamicViewController::~AttentionOtherUserDynamicViewController() = default;

void AttentionOtherUserDynamicViewController::viewDidLoad() {
    AttentionFeedViewController::viewDidLoad();
    tableView()->setSeparatorStyle(UITableViewCellSeparatorStyle::none);
}

bool AttentionOtherUserDynamicViewController::activityKindNow() const {
    return AppDelegate::isLogin();
}

std::shared_ptr<GetAttentionOtherUserQuestionListParam> AttentionOtherUserDynamicViewController::param() {
    if (!param_) param_ = std::make_shared<GetAttentionOtherUserQuestionListParam>();
    // Written on every read, so after an account switch the next page asks for the new user's
    // feed.
    param_->userId = AppDelegate::user()->userid;
    return param_;
}

std::shared_ptr<PageParam> AttentionOtherUserDynamicViewController::pageParam() {
    return param();
}

void AttentionOtherUserDynamicViewController::getdynamicOtherUserListWithParam(
    const std::shared_ptr<GetAttentionOtherUserQuestionListParam>& param, RefreshType refreshType) {
    // A null argument keeps the current record; either way the page then loads through the shared
    // loadPage.
    if (param) param_ = param;
    loadPage(refreshType);
}

void AttentionOtherUserDynamicViewController::sendActivityRequest(ActivityReply reply, Failure failure) {
    // The result is handed on to the shared reply as is, and the error is dropped because the
    // shared failure hook takes no arguments.
    APITools::GetAttentionOtherUserQuestionListWithParam(
        param(),
        [reply](const std::shared_ptr<GetAttentionOtherUserQuestionListResult>& result) { reply(result); },
        [failure](const Error&) { failure(); });
}

void AttentionOtherUserDynamicViewController::loadRoleList(RefreshType) {
    // Nothing to ask signed out: a line saying a login shows the feed, and an
    // empty footer so that no empty separators show.
    const CGFloat width = UIScreen::mainScreen().bounds().size.width;
    auto header = UILabel::create(CGRect(0, 0, width, 30));
    header->setTextAlignment(NSTextAlignment::center);
    textstyle::lightBody().apply(*header);
    header->setText(signedOutText());
    UITableView& table = *tableView();
    table.setTableHeaderView(header);
    table.setTableFooterView(UIView::create());
    endRefresh();
}

void AttentionOtherUserDynamicViewController::markShown(DynamicModel& model) {
    model.attentionDynamicType = kAttentionDynamicType;
    model.focus = true;
}
