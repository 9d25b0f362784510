/*
 * Implements the card hooks of OtherUserCardViewController for another user's intimacy list.
 * loadCardPage sets the page on one request made on first use and sends it. The reply is merged
 * into otherUserIntimacyList_ by list_paging::applyReply, replacing the rows for
 * RefreshType::replace and appending otherwise; cardRowCount and cardCellForRow read that list. A
 * null reply is dropped, and a transport error is passed to list_paging::transportFailed. Both
 * callbacks capture raw this and are handed over through weakGuard with self().
 */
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
#include "shell/screens/OtherUserCardHeaderView.h"

std::shared_ptr<OtherUserIntimacyViewController> OtherUserIntimacyViewController::create() {
    return std::shared_ptr<OtherUserIntimacyViewController>(new OtherUserIntimacyViewController());
}

OtherUserIntimacyViewController::OtherUserIntimacyViewController() = default;
OtherUserIntimacyViewController::~OtherUserIntimacyViewController() = default;

std::shared_ptr<GetOtherUserIntimacyListParam>
OtherUserIntimacyViewController::getOtherUserIntimacyListParam() {
    // Built once with the id otherUserId() gives then, starting at page 1. Every later call
    // returns the same object, and only its page is changed.
    if (!param_) param_ = GetOtherUserIntimacyListParam::paramWithOtherUserId(otherUserId(), 1);
    return param_;
}

std::shared_ptr<OtherUserIntimacyHeaderView> OtherUserIntimacyViewController::otherUserIntimacyHeaderView() {
    // Made from the view resource on first call and kept in header_, so repeated calls return the
    // same header.
    if (!header_)
        header_ = OtherUserCardHeaderView::load<OtherUserIntimacyHeaderView>(
            OtherUserIntimacyHeaderView::nibName());
    return header_;
}

std::shared_ptr<OtherUserCardHeaderView> OtherUserIntimacyViewController::cardHeaderView() {
    return otherUserIntimacyHeaderView();
}

void OtherUserIntimacyViewController::loadCardPage(qint64 page, RefreshType refreshType) {
    // Sets the page on the shared param before sending, since the request carries whatever page
    // the param holds.
    getOtherUserIntimacyListParam()->setStr_num(page);
    getOtherUserIntimacyListWithRefreshType(refreshType);
}

void OtherUserIntimacyViewController::getOtherUserIntimacyListWithRefreshType(RefreshType refreshType) {
    APITools::GetOtherUserIntimacyListWithParam(
        getOtherUserIntimacyListParam(),
        weakGuard(self(),
                  [this, refreshType](const std::shared_ptr<GetOtherUserIntimacyListResult>& result) {
                      // A null reply returns before the list or the paging state is touched.
                      if (!result) return;
                      // A refused reply keeps the rows.
                      list_paging::applyReply(*this, otherUserIntimacyList_,
                                              refreshType == RefreshType::replace, *result,
                                              list_paging::Clear::onSuccess);
                  }),
        weakGuard(self(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

std::shared_ptr<UITableViewCell> OtherUserIntimacyViewController::cardCellForRow(UITableView& table,
                                                                                 qint64 row) {
    auto cell = OtherUserIntimacyCell::CellWithTableView(table);
    // For a row past the end of the list, QList::value gives a null pointer, and the cell is
    // returned without a record.
    if (auto record = otherUserIntimacyList_.value(row)) cell->setIntimacy(record);
    return cell;
}
