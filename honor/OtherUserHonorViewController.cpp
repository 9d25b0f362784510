/*
 * Implements the card hooks of OtherUserCardViewController for another user's honors. loadCardPage
 * writes the page into one lazily made request and sends it. The reply is merged into
 * otherUserHonorList_ through list_paging::applyReply, replacing the rows only for
 * RefreshType::replace, and cardRowCount and cardCellForRow then read that same list. A null reply
 * changes nothing, and a transport error goes to list_paging::transportFailed.
 */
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
#include "shell/screens/OtherUserCardHeaderView.h"

std::shared_ptr<OtherUserHonorViewController> OtherUserHonorViewController::create() {
    return std::shared_ptr<OtherUserHonorViewController>(new OtherUserHonorViewController());
}

OtherUserHonorViewController::OtherUserHonorViewController() = default;
OtherUserHonorViewController::~OtherUserHonorViewController() = default;

std::shared_ptr<GetOtherUserHonorListParam> OtherUserHonorViewController::getOtherUserHonorListParam() {
    // The request is built once, with the user id read at that moment and page 1. Later calls
    // reuse it and only change the page, so a later change of otherUserId() is not picked up.
    if (!param_) param_ = GetOtherUserHonorListParam::paramWithOtherUserId(otherUserId(), 1);
    return param_;
}

std::shared_ptr<OtherHonorHeaderView> OtherUserHonorViewController::otherHonorHeaderView() {
    // Loaded from its resource once and cached, so every call returns the same header view.
    if (!header_)
        header_ = OtherUserCardHeaderView::load<OtherHonorHeaderView>(OtherHonorHeaderView::nibName());
    return header_;
}

std::shared_ptr<OtherUserCardHeaderView> OtherUserHonorViewController::cardHeaderView() {
    return otherHonorHeaderView();
}

void OtherUserHonorViewController::loadCardPage(qint64 page, RefreshType refreshType) {
    // The page is written before the send because the request reads this shared param object.
    getOtherUserHonorListParam()->setStr_num(page);
    getOtherUserHonorListWithRefreshType(refreshType);
}

void OtherUserHonorViewController::getOtherUserHonorListWithRefreshType(RefreshType refreshType) {
    APITools::GetOtherUserHonorListWithParam(
        getOtherUserHonorListParam(),
        weakGuard(self(),
                  [this, refreshType](const std::shared_ptr<GetOtherUserHonorListResult>& result) {
                      // A null reply leaves the rows and the paging untouched.
                      if (!result) return;
                      // A refused reply keeps the rows.
                      list_paging::applyReply(*this, otherUserHonorList_, refreshType == RefreshType::replace,
                                              *result, list_paging::Clear::onSuccess);
                  }),
        weakGuard(self(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

std::shared_ptr<UITableViewCell> OtherUserHonorViewController::cardCellForRow(UITableView& table,
                                                                              qint64 row) {
    auto cell = OtherUserHonorCell::CellWithTableView(table);
    // QList::value returns a null pointer for an index out of range, so such a row gets an empty
    // cell instead of reading past the list.
    if (auto record = otherUserHonorList_.value(row)) cell->setHonor(record);
    return cell;
}
