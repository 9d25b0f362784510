#include "roles/OtherUserCosplayRolesViewController.h"

#include "api/client/APITools.h"
#include "api/records/CosplayRoleModel.h"
#include "api/replies/GetCosplayRoleListByOtherUserResult.h"
#include "api/replies/PageResult.h"
#include "api/requests/GetCosplayRoleListByOtherUserParam.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "roles/OtherCosplayRoleHeaderView.h"
#include "roles/OtherUserCosPlayCell.h"
#include "shell/ListPaging.h"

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
        auto views = UINib::loadNibNamed(OtherCosplayRoleHeaderView::nibName());
        header_ =
            views.empty() ? nullptr : std::dynamic_pointer_cast<OtherCosplayRoleHeaderView>(views.back());
        // Without the resource the header is made in code, awake all the same.
        if (!header_) {
            header_ = OtherCosplayRoleHeaderView::create();
            header_->awakeFromNib();
        }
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
    if (isLastPage()) {
        showLastPageToast();
        endRefresh();
        return;
    }
    getOtherUserCosRoleListParam()->setStr_num(page);
    loadCosplayRoles(1);
}

void OtherUserCosplayRolesViewController::loadCosplayRoles(quint64 refreshType) {
    APITools::getCosplayRoleListByOtherUserWithParam(
        getOtherUserCosRoleListParam(),
        weakGuard(self(), [this, refreshType](const std::shared_ptr<GetCosplayRoleListByOtherUserResult>& result) {
            if (result->success()) {
                if (refreshType == 0) otherUserCosRoleList_.clear();
                otherUserCosRoleList_.append(result->data);
                const qint64 size = result->page ? result->page->size : 0;
                const qint64 count = result->page ? result->page->count : 0;
                calculateIsLastPageCurrentCount(otherUserCosRoleList_.size(), size, count);
            } else {
                pageLoadFailed();
            }
            tableView()->reloadData();
            endRefresh();
        }),
        weakGuard(self(), [this](const Error&) {
            list_paging::transportFailed(*this);
        }));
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
