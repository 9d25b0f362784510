/*
 * Lists the signed-in user's fans from the invitation list request, one page at a time. A
 * pull-down resets the shared param to page 1 and replaces the rows. Scrolling on sets the
 * requested page and appends, unless the pager reports the last page. Each request rewrites the
 * param's user id from the current account. Replies go through list_paging into fansArray_, which
 * backs a one-section table of fixed 64-point rows.
 */
#include "social/MineFansViewController.h"

#include "api/client/APITools.h"
#include "api/records/InvitationModel.h"
#include "api/records/UserModel.h"
#include "api/replies/InvitationListResult.h"
#include "api/replies/PageResult.h"
#include "api/requests/InvitationListParam.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "shell/AppDelegate.h"
#include "shell/bases/ListPaging.h"
#include "shell/contracts/OtherUserInfoScreen.h"
#include "social/cells/MineFansCell.h"

std::shared_ptr<MineFansViewController> MineFansViewController::create() {
    return std::shared_ptr<MineFansViewController>(new MineFansViewController());
}

MineFansViewController::MineFansViewController() = default;
MineFansViewController::~MineFansViewController() = default;

std::shared_ptr<InvitationListParam> MineFansViewController::invitationListParam() {
    if (!invitationListParam_)
        invitationListParam_ = InvitationListParam::paramWithUserid(AppDelegate::user()->userid, 1);
    return invitationListParam_;
}

void MineFansViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    setHeaderPullRefresh(true, true);
}

void MineFansViewController::pullRefresh(qint64) {
    // The page number lives on the shared param, so a pull-down must set it back to 1 before
    // requesting.
    invitationListParam()->setStr_num(1);
    getInvitationListWithRefreshType(RefreshType::replace);
}

void MineFansViewController::pushRefresh(qint64 page) {
    // When the pager reports the last page, no request is sent and the param's page is left as it
    // was.
    if (list_paging::stopAtLastPage(*this, QStringLiteral("已到最后一页"))) return;
    invitationListParam()->setStr_num(page);
    getInvitationListWithRefreshType(RefreshType::append);
}

void MineFansViewController::getInvitationListWithRefreshType(RefreshType refreshType) {
    auto param = invitationListParam();
    // The account may have changed since the record was made.
    param->userid = AppDelegate::user()->userid;
    APITools::InvitationListWithParam(
        param,
        weakGuard(shared_from_this(),
                  [this, refreshType](const std::shared_ptr<InvitationListResult>& result) {
                      // A refused reply keeps the fans shown, even on a pull-down.
                      list_paging::applyReply(*this, fansArray_, refreshType == RefreshType::replace, *result,
                                              list_paging::Clear::onSuccess);
                  }),
        weakGuard(shared_from_this(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

DelegateAnswer<qint64> MineFansViewController::numberOfSectionsInTableView(UITableView&) {
    return 1;
}

qint64 MineFansViewController::numberOfRowsInSection(UITableView&, qint64) {
    return fansArray_.size();
}

DelegateAnswer<CGFloat> MineFansViewController::heightForRowAtIndexPath(UITableView&, const IndexPath&) {
    return kRowHeight;
}

DelegateAnswer<CGFloat> MineFansViewController::estimatedHeightForRowAtIndexPath(UITableView&,
                                                                                 const IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<UITableViewCell> MineFansViewController::cellForRowAtIndexPath(UITableView& table,
                                                                               const IndexPath& indexPath) {
    auto cell = MineFansCell::cellWithTableView(table);
    // A row outside fansArray_ is returned unfilled.
    if (indexPath.row() < 0 || indexPath.row() >= fansArray_.size()) return cell;
    const auto fan = fansArray_[indexPath.row()];
    // Nothing to reveal by swiping.
    cell->setRightSwipeButtons({});
    if (UIImageView* icon = cell->iconImageView()) {
        auto iconView = std::static_pointer_cast<UIImageView>(icon->shared_from_this());
        // The avatar starts from an empty image while fan->icon_url loads.
        ImageLoader::shared()->load(iconView, fan->icon_url, UIImage());
    }
    if (UILabel* title = cell->titleLabel()) title->setText(fan->user_name);
    if (UIButton* xili = cell->xiliButton()) xili->setTitle(fan->xilinum, UIControlState::normal);

    // The handler captures its own copy of the fan record, so a tap opens that fan's space even if
    // fansArray_ has been replaced since.
    cell->setIconClick(
        weakGuard(shared_from_this(), [this, fan] { OtherUserInfoScreen::pushFrom(*this, fan->id); }));
    cell->setNeedsLayout();
    return cell;
}
