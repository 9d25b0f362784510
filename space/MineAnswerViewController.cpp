/*
 * Fetches the signed-in user's answers page by page and shows them as table rows, filling in the
 * hooks the shared attend-list base calls. One request object is built lazily and kept;
 * applyFilter and setRequestPage change it in place, and getMineAnswerListWithRefreshType sends
 * it. The reply replaces or extends answerArray_, then the table reloads and the refresh ends. Row
 * heights come from one offscreen MineAnswerCell, and a tapped row opens the question behind that
 * answer.
 */
#include "space/MineAnswerViewController.h"

#include "api/client/APITools.h"
#include "api/records/QuestionModel.h"
#include "api/records/UserAnswerToUserModel.h"
#include "api/records/UserModel.h"
#include "api/replies/MineAnswerResult.h"
#include "api/replies/PageResult.h"
#include "api/requests/MineAnswerParam.h"
#include "api/requests/QuestionDetailParam.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UITableView.h"
#include "shell/AppDelegate.h"
#include "shell/QuestionDetailOpener.h"
#include "shell/bases/ListPaging.h"
#include "shell/stores/HomeCacheTool.h"
#include "space/cells/MineAnswerCell.h"
#include "widgets/UITableViewCellExtension.h"
#include "widgets/helpers/StringExtension.h"

namespace {
// Every row is measured with the same cached cell, stored under this one key.
const QString kMineAnswerCellKey = QStringLiteral("cellKey");
}

std::shared_ptr<MineAnswerViewController> MineAnswerViewController::create() {
    return std::shared_ptr<MineAnswerViewController>(new MineAnswerViewController());
}

MineAnswerViewController::MineAnswerViewController() = default;
MineAnswerViewController::~MineAnswerViewController() = default;

// Because param_ is kept for the screen's life, filter and page changes pile up on the same object
// that every later request sends.
std::shared_ptr<MineAnswerParam> MineAnswerViewController::mineAnswerParam() {
    if (!param_)
        param_ = MineAnswerParam::paramWithUserId(
            AppDelegate::user()->userid,
            StringExtension::AppendString(HomeCacheTool::questionIdsForAnonymity(), QStringLiteral(",")));
    return param_;
}

void MineAnswerViewController::viewDidLoad() {
    // Built before the base's viewDidLoad, which applies the stored filter, sets page 1 and sends
    // the first request, all through this object.
    mineAnswerParam();
    MineAttendListViewController::viewDidLoad();
}

void MineAnswerViewController::applyFilter(quint64 marking, const QString& start, const QString& end) {
    auto param = mineAnswerParam();
    param->marking = marking;
    // A null date keeps whatever the param already held. For example, a seven-day choice passes
    // null dates, so earlier custom dates stay while marking becomes 1. An empty non-null string,
    // as initOptionData passes for a custom choice without dates, does overwrite them.
    if (!start.isNull()) param->startTime = start;
    if (!end.isNull()) param->terminalTime = end;
}

void MineAnswerViewController::setRequestPage(qint64 page) {
    mineAnswerParam()->setStr_num(page);
}

void MineAnswerViewController::getMineAnswerListWithRefreshType(RefreshType refreshType) {
    APITools::MineAnswerWithParam(
        mineAnswerParam(),
        weakGuard(self(),
                  [this, refreshType](const std::shared_ptr<MineAnswerResult>& result) {
                      if (list_paging::failedUnreadable(*this, *result)) return;
                      // A first page empties the list before the reply is judged.
                      if (refreshType == RefreshType::replace) answerArray_.clear();
                      if (result->success()) {
                          list_paging::takePage(*this, answerArray_, false, result->data, result->page);
                          // An empty page ends paging whatever the page block promises.
                          if (result->data.isEmpty()) setIsLastPage(true);
                      } else {
                          pageLoadFailed();
                      }
                      // The reload runs on a server failure too, so a replace that fails shows an
                      // empty list.
                      tableView()->reloadData();
                      endRefresh();
                  }),
        weakGuard(self(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

std::shared_ptr<UserAnswerToUserModel> MineAnswerViewController::answerAt(const IndexPath& indexPath) const {
    // An out-of-range row gives null. The height method turns that into 0, setAnswer receives
    // null, and selection does nothing.
    if (indexPath.row() < 0 || indexPath.row() >= answerArray_.size()) return nullptr;
    return answerArray_[indexPath.row()];
}

DelegateAnswer<qint64> MineAnswerViewController::numberOfSectionsInTableView(UITableView&) {
    return 1;
}

qint64 MineAnswerViewController::numberOfRowsInSection(UITableView&, qint64) {
    return answerArray_.size();
}

DelegateAnswer<CGFloat> MineAnswerViewController::heightForRowAtIndexPath(UITableView& table,
                                                                          const IndexPath& indexPath) {
    const auto answer = answerAt(indexPath);
    if (!answer) return 0.0;
    // operator[] inserts an empty entry the first time, so the cell is created once. After that,
    // each measurement overwrites the answer it holds.
    auto& cell = offscreenCells_[kMineAnswerCellKey];
    if (!cell) cell = MineAnswerCell::create();
    cell->setAnswer(answer);
    // The height is taken from the cell laid out at the table's current bounds, so rows follow the
    // table's width.
    return UITableViewCellExtension::getHeightWithBounds(*cell, table.bounds());
}

std::shared_ptr<UITableViewCell> MineAnswerViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                 const IndexPath& indexPath) {
    auto cell = MineAnswerCell::CellWithTableView(table);
    cell->setAnswer(answerAt(indexPath));
    return cell;
}

Implemented MineAnswerViewController::didSelectRowAtIndexPath(UITableView&, const IndexPath& indexPath) {
    if (const auto answer = answerAt(indexPath))
        QuestionDetailOpener::openQuestionOfAnswer(navigationController(), *answer, true);
    // Reports the selection as handled even when no answer was found for the row.
    return Implemented::yes;
}
