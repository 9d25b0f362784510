/*
 * Shows the signed-in user's cosplay roles as a paged table under a one-line note header.
 * Pull-down and push-up refreshes set the page number on one shared request param and call
 * loadCosplayRoles. The reply is merged into cosplayRoleList_ through list_paging, replacing the
 * list on pull-down and appending to it on push-up. Each cell's attention handler toggles
 * following for its role; on success it flips the record and redraws the row if the row still
 * shows that record.
 */
#include "roles/MineCosplayRolesViewController.h"

#include "platform/foundation/WeakGuard.h"
#include "shell/bases/ListPaging.h"

#include "api/client/APITools.h"
#include "api/records/CosplayRoleModel.h"
#include "api/records/UserModel.h"
#include "api/replies/GetCosplayRoleListByUserResult.h"
#include "api/replies/PageResult.h"
#include "api/requests/GetCosplayRoleListByUserParam.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "roles/cells/MineCosplayRoleCell.h"
#include "shell/AppDelegate.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TipLabel.h"

std::shared_ptr<MineCosplayRolesViewController> MineCosplayRolesViewController::create() {
    return std::shared_ptr<MineCosplayRolesViewController>(new MineCosplayRolesViewController());
}

MineCosplayRolesViewController::MineCosplayRolesViewController() = default;
MineCosplayRolesViewController::~MineCosplayRolesViewController() = default;

QString MineCosplayRolesViewController::headerText() {
    return QStringLiteral("每获得3个赞，可积累对应角色一次带盐机会，最多积累9次");
}

QString MineCosplayRolesViewController::lastPageText() {
    return QStringLiteral("已到最后一页");
}

std::shared_ptr<GetCosplayRoleListByUserParam>
MineCosplayRolesViewController::getCosplayRoleListByUserParam() {
    // The param is built once, with the user at first use; later pages reuse it and change only
    // the page number. With no user, the id is empty.
    if (!param_) {
        auto user = AppDelegate::user();
        param_ = GetCosplayRoleListByUserParam::paramWithUserId(user ? user->userid : QString());
    }
    return param_;
}

void MineCosplayRolesViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    tableView()->setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    // A grouped table without a header view opens with a blank band; the
    // note is the first thing on the page.
    tableView()->setTableHeaderView(UIView::create(CGRect(0, 0, tableView()->bounds().width(), 0)));
    setHeaderPullRefresh(true, true);
}

void MineCosplayRolesViewController::pullRefresh(qint64 page) {
    // The page comes from the pull-refresh machinery, and the reply replaces the whole list.
    getCosplayRoleListByUserParam()->setStr_num(page);
    loadCosplayRoles(RefreshType::replace);
}

void MineCosplayRolesViewController::pushRefresh(qint64 page) {
    // When list_paging::stopAtLastPage returns true, no request is sent and the param keeps its
    // current page.
    if (list_paging::stopAtLastPage(*this, lastPageText())) return;
    getCosplayRoleListByUserParam()->setStr_num(page);
    loadCosplayRoles(RefreshType::append);
}

void MineCosplayRolesViewController::loadCosplayRoles(RefreshType refreshType) {
    // Transport errors are handed to list_paging::transportFailed; this method itself does not
    // touch the list on failure.
    APITools::getCosplayRoleListByUserWithParam(
        getCosplayRoleListByUserParam(),
        weakGuard(self(),
                  [this, refreshType](const std::shared_ptr<GetCosplayRoleListByUserResult>& result) {
                      // A pull-down starts afresh whatever the reply says.
                      list_paging::applyReply(*this, cosplayRoleList_, refreshType == RefreshType::replace,
                                              *result);
                  }),
        weakGuard(self(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

void MineCosplayRolesViewController::attention(MineCosplayRoleCell& cell) {
    auto model = cell.cosplayRoleModel();
    // A cell with no record does nothing.
    if (!model) return;
    std::weak_ptr<MineCosplayRoleCell> weakCell =
        std::static_pointer_cast<MineCosplayRoleCell>(cell.shared_from_this());
    // Requests the opposite of the current following state. The record flips only in the success
    // callback, and the failure callback is empty.
    attentionVirtualRoleWithRoleId(model->roleid, !model->isguanzhu,
                                   [weakCell, model](const std::shared_ptr<AttentionVirtualRoleResult>&) {
                                       model->isguanzhu = !model->isguanzhu;
                                       // The row may show another role by now; the record is flipped either
                                       // way.
                                       auto row = weakCell.lock();
                                       if (row && row->cosplayRoleModel() == model)
                                           row->setCosplayRoleModel(model);
                                   },
                                   {});
}

DelegateAnswer<qint64> MineCosplayRolesViewController::numberOfSectionsInTableView(UITableView&) {
    // There is no section while the list is empty, so the note header appears only once roles have
    // loaded.
    return cosplayRoleList_.isEmpty() ? 0 : 1;
}

qint64 MineCosplayRolesViewController::numberOfRowsInSection(UITableView&, qint64) {
    return cosplayRoleList_.size();
}

DelegateAnswer<CGFloat> MineCosplayRolesViewController::heightForRowAtIndexPath(UITableView&,
                                                                                const IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<UITableViewCell> MineCosplayRolesViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    auto cell = MineCosplayRoleCell::cellWithTableView(table);
    if (indexPath.row() >= 0 && indexPath.row() < cosplayRoleList_.size())
        cell->setCosplayRoleModel(cosplayRoleList_[indexPath.row()]);
    // The handler is set on each dequeue, so every cell, new or reused, reports to this
    // controller.
    cell->setAttentionHandler(weakGuard(self(), [this](MineCosplayRoleCell& row) { attention(row); }));
    return cell;
}

DelegateAnswer<CGFloat> MineCosplayRolesViewController::heightForHeaderInSection(UITableView&, qint64) {
    return kHeaderHeight;
}

DelegateAnswer<std::shared_ptr<UIView>> MineCosplayRolesViewController::viewForHeaderInSection(UITableView&,
                                                                                               qint64) {
    // The header is as wide as the screen and kHeaderHeight tall, with centred muted text on the
    // background colour.
    auto label = UILabel::create(CGRect(0, 0, UIScreen::mainScreen().bounds().width(), kHeaderHeight));
    label->setBackgroundColor(palette::background());
    label->setTextColor(palette::mutedText());
    label->setFont(textfont::tag());
    label->setTextAlignment(NSTextAlignment::center);
    label->setText(headerText());
    return std::shared_ptr<UIView>(label);
}

DelegateAnswer<CGFloat> MineCosplayRolesViewController::heightForFooterInSection(UITableView&, qint64) {
    // A near-zero footer height keeps the space under the single section minimal.
    return 0.1;
}
