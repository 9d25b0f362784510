#include "roles/OtherUserCosplayRolesViewController.h"

#include "api/client/APITools.h"
#include "api/records/CosplayRoleModel.h"
#include "api/replies/GetCosplayRoleListByOtherUserResult.h"
#include "api/replies/PageResult.h"
#include "api/requests/GetCosplayRoleListByOtherUserParam.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "roles/cells/OtherUserCosPlayCell.h"
#include "roles/views/OtherCosplayRoleHeaderView.h"
#include "shell/bases/ListPaging.h"
#include "widgets/NibRow.h"
#include "widgets/TipLabel.h"

std::shared_ptr<OtherUserCosplayRolesViewController> OtherUserCosplayRolesViewController::create() {
    return std::shared_ptr<OtherUserCosplayRolesViewController>(new OtherUserCosplayRolesViewController());
}

OtherUserCosplayRolesViewController::OtherUserCosplayRolesViewController() = default;
OtherUserCosplayRolesViewController::~OtherUserCosplayRolesViewController() = default;

std::shared_ptr<GetCosplayRoleListByOtherUserParam>
OtherUserCosplayRolesViewController::getOtherUserCosRoleListParam() {
    if (!param_) param_ = GetCosplayRoleListByOtherUserParam::paramWithUserId(otherUserId());
    return param_;
}

std::shared_ptr<OtherCosplayRoleHeaderView>
OtherUserCosplayRolesViewController::otherCosplayRoleHeaderView() {
    if (!header_) {
        // Without the resource the header is made in code, awake all the same.
        header_ = nib_row::loadOrMake<OtherCosplayRoleHeaderView>(
            OtherCosplayRoleHeaderView::nibName(), [] { return OtherCosplayRoleHeaderView::create(); });
    }
    return header_;
}

void OtherUserCosplayRolesViewController::viewDidLoad() {
    OtherUserCardViewController::viewDidLoad();
    auto header = otherCosplayRoleHeaderView();
    header->setUserInfo(userInfo());
    tableView()->setTableHeaderView(header);
    setHeaderPullRefresh(true, true);
}

void OtherUserCosplayRolesViewController::pullRefresh(qint64 page) {
    getOtherUserCosRoleListParam()->setStr_num(page);
    loadCosplayRoles(0);
}

void OtherUserCosplayRolesViewController::pushRefresh(qint64 page) {
    if (list_paging::stopAtLastPage(*this, lastPageText(), 2.0f, TipLabel::locationMiddle)) return;
    getOtherUserCosRoleListParam()->setStr_num(page);
    loadCosplayRoles(1);
}

void OtherUserCosplayRolesViewController::loadCosplayRoles(quint64 refreshType) {
    APITools::getCosplayRoleListByOtherUserWithParam(
        getOtherUserCosRoleListParam(),
        weakGuard(self(),
                  [this, refreshType](const std::shared_ptr<GetCosplayRoleListByOtherUserResult>& result) {
                      list_paging::applyReply(*this, otherUserCosRoleList_, refreshType == 0, *result,
                                              list_paging::Clear::onSuccess);
                  }),
        weakGuard(self(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

DelegateAnswer<qint64> OtherUserCosplayRolesViewController::numberOfSectionsInTableView(UITableView&) {
    return 1;
}

qint64 OtherUserCosplayRolesViewController::numberOfRowsInSection(UITableView&, qint64) {
    return otherUserCosRoleList_.size();
}

DelegateAnswer<CGFloat> OtherUserCosplayRolesViewController::heightForRowAtIndexPath(UITableView&,
                                                                                     const IndexPath&) {
    return OtherUserCosPlayCell::kRowHeight;
}

std::shared_ptr<UITableViewCell> OtherUserCosplayRolesViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    auto cell = OtherUserCosPlayCell::CellWithTableView(table);
    if (indexPath.row() >= 0 && indexPath.row() < otherUserCosRoleList_.size())
        cell->setCosplayRoleModel(otherUserCosRoleList_[indexPath.row()]);
    return cell;
}
