#include "honor/OtherUserHonorViewController.h"

#include "api/client/APITools.h"
#include "api/records/HonorModel.h"
#include "api/replies/GetOtherUserHonorListResult.h"
#include "api/replies/PageResult.h"
#include "api/requests/GetOtherUserHonorListParam.h"
#include "honor/cells/OtherUserHonorCell.h"
#include "honor/views/OtherHonorHeaderView.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UITableView.h"
#include "shell/bases/ListPaging.h"
#include "widgets/TipLabel.h"

std::shared_ptr<OtherUserHonorViewController> OtherUserHonorViewController::create() {
    return std::shared_ptr<OtherUserHonorViewController>(new OtherUserHonorViewController());
}

OtherUserHonorViewController::OtherUserHonorViewController() = default;
OtherUserHonorViewController::~OtherUserHonorViewController() = default;

std::shared_ptr<GetOtherUserHonorListParam> OtherUserHonorViewController::getOtherUserHonorListParam() {
    if (!param_) param_ = GetOtherUserHonorListParam::paramWithOtherUserId(otherUserId(), 1);
    return param_;
}

std::shared_ptr<OtherHonorHeaderView> OtherUserHonorViewController::otherHonorHeaderView() {
    if (!header_)
        header_ = OtherUserIntimacyHeaderView::load<OtherHonorHeaderView>(OtherHonorHeaderView::nibName());
    return header_;
}

void OtherUserHonorViewController::viewDidLoad() {
    OtherUserCardViewController::viewDidLoad();
    auto header = otherHonorHeaderView();
    header->setUserInfo(userInfo());
    tableView()->setTableHeaderView(header);
    // The pull-down starts at once: the first page loads on opening.
    setHeaderPullRefresh(true, true);
}

void OtherUserHonorViewController::pullRefresh(qint64 page) {
    getOtherUserHonorListParam()->setStr_num(page);
    getOtherUserHonorListWithRefreshType(0);
}

void OtherUserHonorViewController::pushRefresh(qint64 page) {
    if (list_paging::stopAtLastPage(*this, lastPageText(), 2.0f, TipLabel::locationMiddle)) return;
    getOtherUserHonorListParam()->setStr_num(page);
    getOtherUserHonorListWithRefreshType(1);
}

void OtherUserHonorViewController::getOtherUserHonorListWithRefreshType(quint64 refreshType) {
    APITools::GetOtherUserHonorListWithParam(
        getOtherUserHonorListParam(),
        weakGuard(self(),
                  [this, refreshType](const std::shared_ptr<GetOtherUserHonorListResult>& result) {
                      if (!result) return;
                      // A refused reply keeps the rows.
                      list_paging::applyReply(*this, otherUserHonorList_, refreshType == 0, *result,
                                              list_paging::Clear::onSuccess);
                  }),
        weakGuard(self(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

DelegateAnswer<qint64> OtherUserHonorViewController::numberOfSectionsInTableView(UITableView&) {
    return 1;
}

qint64 OtherUserHonorViewController::numberOfRowsInSection(UITableView&, qint64) {
    return otherUserHonorList_.size();
}

DelegateAnswer<CGFloat> OtherUserHonorViewController::heightForRowAtIndexPath(UITableView&,
                                                                              const IndexPath&) {
    return OtherUserHonorCell::kRowHeight;
}

std::shared_ptr<UITableViewCell> OtherUserHonorViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    auto cell = OtherUserHonorCell::CellWithTableView(table);
    if (indexPath.row() >= 0 && indexPath.row() < otherUserHonorList_.size())
        cell->setHonor(otherUserHonorList_[indexPath.row()]);
    return cell;
}
