/*
 * Lists the signed-in user's praise records in one section of fixed-height rows, fetched from the
 * server page by page. A pull-down resets the cached request to page 1 and replaces the rows. A
 * pull-up asks for the page it is given and appends, unless list_paging reports that the last page
 * was already reached. Both paths go through getPraiseListWithRefreshType, which writes the
 * current user id into the one cached request before each send. A tap on a cell's picture opens
 * the role page for that cell's record.
 */
#include "space/earlier/MinePraiseViewController.h"

#include "api/client/APITools.h"
#include "api/records/PraiseInfoModel.h"
#include "api/records/UserModel.h"
#include "api/replies/PageResult.h"
#include "api/replies/PraiseListResult.h"
#include "api/requests/PraiseListParam.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "shell/AppDelegate.h"
#include "shell/bases/ListPaging.h"
#include "shell/contracts/VirtualRoleInfoScreen.h"
#include "space/cells/MinePraiseCell.h"

// Construction goes only through here, so every instance is owned by a shared_ptr from the start;
// the weak guards below are given self().
std::shared_ptr<MinePraiseViewController> MinePraiseViewController::create() {
    return std::shared_ptr<MinePraiseViewController>(new MinePraiseViewController());
}

MinePraiseViewController::MinePraiseViewController() = default;
MinePraiseViewController::~MinePraiseViewController() = default;

std::shared_ptr<PraiseListParam> MinePraiseViewController::praiseListParam() {
    // Built lazily with the id of whoever is signed in at the first call, which means
    // AppDelegate::user() must be non-null at that moment.
    if (!param_) param_ = PraiseListParam::paramWithUserId(AppDelegate::user()->userid);
    return param_;
}

void MinePraiseViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    tableView()->setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    // The title becomes the user name only when someone is signed in; otherwise the base title is
    // left as it is.
    if (AppDelegate::isLogin()) setTitle(AppDelegate::user()->user_name);
    setHeaderPullRefresh(true, true);
}

void MinePraiseViewController::pullRefresh(qint64) {
    // Page numbers start at 1, so a pull-down always restarts from the first page whatever page
    // argument it received.
    praiseListParam()->setStr_num(1);
    getPraiseListWithRefreshType(RefreshType::replace);
}

void MinePraiseViewController::pushRefresh(qint64 page) {
    // When stopAtLastPage answers true, given the last-page text, this pull-up ends before any
    // request is sent.
    if (list_paging::stopAtLastPage(*this, lastPageText())) return;
    praiseListParam()->setStr_num(page);
    getPraiseListWithRefreshType(RefreshType::append);
}

void MinePraiseViewController::getPraiseListWithRefreshType(RefreshType refreshType) {
    // Whoever is signed in now: the record outlives a change of account.
    praiseListParam()->userId = AppDelegate::user()->userid;
    // Both callbacks are passed through weakGuard with self() rather than capturing a strong
    // pointer. Whether to replace or append is fixed by refreshType when the request is sent and
    // carried into the success handler.
    APITools::PraiseListWithParam(
        praiseListParam(),
        weakGuard(self(),
                  [this, refreshType](const std::shared_ptr<PraiseListResult>& result) {
                      // A refused first page keeps the rows shown.
                      list_paging::applyReply(*this, praiseItems_, refreshType == RefreshType::replace,
                                              *result, list_paging::Clear::onSuccess);
                  }),
        weakGuard(self(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

std::shared_ptr<PraiseInfoModel> MinePraiseViewController::itemAt(const IndexPath& indexPath) const {
    // A negative row or one past the end gives nullptr, so a cell asked for after the list shrank
    // gets no record instead of reading out of range.
    if (indexPath.row() < 0 || indexPath.row() >= praiseItems_.size()) return nullptr;
    return praiseItems_[indexPath.row()];
}

DelegateAnswer<qint64> MinePraiseViewController::numberOfSectionsInTableView(UITableView&) {
    return 1;
}

qint64 MinePraiseViewController::numberOfRowsInSection(UITableView&, qint64) {
    return praiseItems_.size();
}

DelegateAnswer<CGFloat> MinePraiseViewController::heightForRowAtIndexPath(UITableView&, const IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<UITableViewCell> MinePraiseViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                 const IndexPath& indexPath) {
    auto cell = MinePraiseCell::CellWithTableView(table);
    // The handler is set again on every dequeue, so a reused cell never keeps the closure of an
    // earlier row; a cell with no record opens nothing.
    cell->headerTapHandler = weakGuard(self(), [this](MinePraiseCell& row) {
        if (row.praiseInfo()) openRole(*row.praiseInfo());
    });
    // Share taps do nothing on this screen.
    cell->shareHandler = [](MinePraiseCell&) {};
    cell->setPraiseInfo(itemAt(indexPath));
    return cell;
}

Implemented MinePraiseViewController::didSelectRowAtIndexPath(UITableView& table,
                                                              const IndexPath& indexPath) {
    // Selection only makes the tapped cell first responder, if the table still has a cell at that
    // path; no other screen opens.
    if (auto cell = table.cellForRowAtIndexPath(indexPath)) cell->becomeFirstResponder();
    return Implemented::yes;
}

void MinePraiseViewController::openRole(const PraiseInfoModel& item) {
    // Opens the role screen on this screen's navigation stack, passing the record's roleId and
    // name.
    VirtualRoleInfoScreen::pushOn(navigationController(), item.roleId, item.name);
}
