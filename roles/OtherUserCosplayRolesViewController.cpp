/*
 * Shows another user's roles as a card screen: the card base asks for a header, a page load, a row
 * count and cells, and this class answers from one lazily made request and one list. A page load
 * writes the page number into the shared request, sends it, and hands the reply to the paging
 * helper, which updates the list. Replies that arrive after the screen is gone are dropped by the
 * weak guard.
 */
#include "roles/OtherUserCosplayRolesViewController.h"

#include "api/client/APITools.h"
#include "api/records/CosplayRoleModel.h"
#include "api/replies/GetCosplayRoleListByOtherUserResult.h"
#include "api/replies/PageResult.h"
#include "api/requests/GetCosplayRoleListByOtherUserParam.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UITableView.h"
#include "roles/cells/OtherUserCosPlayCell.h"
#include "roles/views/OtherCosplayRoleHeaderView.h"
#include "shell/bases/ListPaging.h"
#include "shell/screens/OtherUserCardHeaderView.h"

std::shared_ptr<OtherUserCosplayRolesViewController> OtherUserCosplayRolesViewController::create() {
    return std::shared_ptr<OtherUserCosplayRolesViewController>(new OtherUserCosplayRolesViewController());
}

OtherUserCosplayRolesViewController::OtherUserCosplayRolesViewController() = default;
OtherUserCosplayRolesViewController::~OtherUserCosplayRolesViewController() = default;

std::shared_ptr<GetCosplayRoleListByOtherUserParam>
OtherUserCosplayRolesViewController::getOtherUserCosRoleListParam() {
    // The request is built once, from otherUserId() as it reads on the first call, and is not
    // rebuilt afterwards.
    if (!param_) param_ = GetCosplayRoleListByOtherUserParam::paramWithUserId(otherUserId());
    return param_;
}

std::shared_ptr<OtherCosplayRoleHeaderView>
OtherUserCosplayRolesViewController::otherCosplayRoleHeaderView() {
    if (!header_)
        header_ =
            OtherUserCardHeaderView::load<OtherCosplayRoleHeaderView>(OtherCosplayRoleHeaderView::nibName());
    return header_;
}

std::shared_ptr<OtherUserCardHeaderView> OtherUserCosplayRolesViewController::cardHeaderView() {
    return otherCosplayRoleHeaderView();
}

void OtherUserCosplayRolesViewController::loadCardPage(qint64 page, RefreshType refreshType) {
    // The page number is written into the shared request before sending, so every load reuses the
    // same user id and only the page changes.
    getOtherUserCosRoleListParam()->setStr_num(page);
    loadCosplayRoles(refreshType);
}

void OtherUserCosplayRolesViewController::loadCosplayRoles(RefreshType refreshType) {
    APITools::getCosplayRoleListByOtherUserWithParam(
        getOtherUserCosRoleListParam(),
        weakGuard(self(),
                  [this, refreshType](const std::shared_ptr<GetCosplayRoleListByOtherUserResult>& result) {
                      // Only RefreshType::replace is passed to the paging helper as true; every
                      // other refresh type is passed as false.
                      list_paging::applyReply(*this, otherUserCosRoleList_,
                                              refreshType == RefreshType::replace, *result,
                                              list_paging::Clear::onSuccess);
                  }),
        weakGuard(self(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

std::shared_ptr<UITableViewCell> OtherUserCosplayRolesViewController::cardCellForRow(UITableView& table,
                                                                                     qint64 row) {
    auto cell = OtherUserCosPlayCell::CellWithTableView(table);
    // QList::value gives a null pointer for a row past the end, so such a row gets a cell with no
    // model set.
    if (auto record = otherUserCosRoleList_.value(row)) cell->setCosplayRoleModel(record);
    return cell;
}
