#include "honor/OtherUserIntimacyViewController.h"

#include "api/client/APITools.h"
#include "api/records/IntimacyModel.h"
#include "api/replies/GetOtherUserIntimacyListResult.h"
#include "api/replies/PageResult.h"
#include "api/requests/GetOtherUserIntimacyListParam.h"
#include "honor/cells/OtherUserIntimacyCell.h"
#include "honor/views/OtherUserIntimacyHeaderView.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UITableView.h"
#include "shell/bases/ListPaging.h"
#include "widgets/TipLabel.h"

std::shared_ptr<OtherUserIntimacyViewController> OtherUserIntimacyViewController::create() {
    return std::shared_ptr<OtherUserIntimacyViewController>(new OtherUserIntimacyViewController());
}

OtherUserIntimacyViewController::OtherUserIntimacyViewController() = default;
OtherUserIntimacyViewController::~OtherUserIntimacyViewController() = default;

std::shared_ptr<GetOtherUserIntimacyListParam>
OtherUserIntimacyViewController::getOtherUserIntimacyListParam() {
    if (!param_) param_ = GetOtherUserIntimacyListParam::paramWithOtherUserId(otherUserId(), 1);
    return param_;
}

std::shared_ptr<OtherUserIntimacyHeaderView> OtherUserIntimacyViewController::otherUserIntimacyHeaderView() {
    if (!header_)
        header_ = OtherUserIntimacyHeaderView::load<OtherUserIntimacyHeaderView>(
            OtherUserIntimacyHeaderView::nibName());
    return header_;
}

void OtherUserIntimacyViewController::viewDidLoad() {
    OtherUserCardViewController::viewDidLoad();
    auto header = otherUserIntimacyHeaderView();
    header->setUserInfo(userInfo());
    tableView()->setTableHeaderView(header);
    // The pull-down starts at once: the first page loads on opening.
    setHeaderPullRefresh(true, true);
}

void OtherUserIntimacyViewController::pullRefresh(qint64 page) {
    getOtherUserIntimacyListParam()->setStr_num(page);
    getOtherUserIntimacyListWithRefreshType(0);
}

void OtherUserIntimacyViewController::pushRefresh(qint64 page) {
    if (list_paging::stopAtLastPage(*this, lastPageText(), 2.0f, TipLabel::locationMiddle)) return;
    getOtherUserIntimacyListParam()->setStr_num(page);
    getOtherUserIntimacyListWithRefreshType(1);
}

void OtherUserIntimacyViewController::getOtherUserIntimacyListWithRefreshType(quint64 refreshType) {
    APITools::GetOtherUserIntimacyListWithParam(
        getOtherUserIntimacyListParam(),
        weakGuard(self(),
                  [this, refreshType](const std::shared_ptr<GetOtherUserIntimacyListResult>& result) {
                      if (!result) return;
                      // A refused reply keeps the rows.
                      list_paging::applyReply(*this, otherUserIntimacyList_, refreshType == 0, *result,
                                              list_paging::Clear::onSuccess);
                  }),
        weakGuard(self(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

DelegateAnswer<qint64> OtherUserIntimacyViewController::numberOfSectionsInTableView(UITableView&) {
    return 1;
}

qint64 OtherUserIntimacyViewController::numberOfRowsInSection(UITableView&, qint64) {
    return otherUserIntimacyList_.size();
}

DelegateAnswer<CGFloat> OtherUserIntimacyViewController::heightForRowAtIndexPath(UITableView&,
                                                                                 const IndexPath&) {
    return OtherUserIntimacyCell::kRowHeight;
}

std::shared_ptr<UITableViewCell> OtherUserIntimacyViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    auto cell = OtherUserIntimacyCell::CellWithTableView(table);
    if (indexPath.row() >= 0 && indexPath.row() < otherUserIntimacyList_.size())
        cell->setIntimacy(otherUserIntimacyList_[indexPath.row()]);
    return cell;
}
