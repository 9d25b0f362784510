/*
 * List of the user's questions, paged through a request parameter that is built lazily and then
 * edited in place by filter changes and page numbers. The base list class drives it through the
 * overridden hooks: applyFilter and setRequestPage adjust the parameter, and loadWithRefreshType
 * fetches, with the reply either replacing or extending questionArray_. Row layout, heights,
 * deletion and opening go to MineQuestionRows, and the table callbacks read the array through the
 * bounds-checked questionAt.
 */
#include "space/MineQuestionViewController.h"
#include "shell/contracts/NotificationNames.h"

#include "api/client/APITools.h"
#include "api/records/QuestionModel.h"
#include "api/records/UserModel.h"
#include "api/replies/PageResult.h"
#include "api/replies/QuestionListResult.h"
#include "api/requests/MyQuestionListParam.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UITableView.h"
#include "shell/AppDelegate.h"
#include "shell/bases/ListPaging.h"
#include "shell/stores/HomeCacheTool.h"
#include "space/cells/MineQuestionRows.h"
#include "space/cells/QuestionsSimpleCell.h"
#include "widgets/helpers/StringExtension.h"

std::shared_ptr<MineQuestionViewController> MineQuestionViewController::create() {
    // Always owned by a shared_ptr from the start, as self() used by the callbacks below needs.
    return std::shared_ptr<MineQuestionViewController>(new MineQuestionViewController());
}

MineQuestionViewController::MineQuestionViewController() = default;
MineQuestionViewController::~MineQuestionViewController() = default;

QString MineQuestionViewController::underReviewText() {
    return MineQuestionRows::underReviewText();
}
QString MineQuestionViewController::rejectedText() {
    return MineQuestionRows::rejectedText();
}
QString MineQuestionViewController::deletedText() {
    return MineQuestionRows::deletedText();
}

std::shared_ptr<MyQuestionListParam> MineQuestionViewController::myQuestionListParam() {
    // Built only once, so a later account change or new local question ids do not reach an
    // existing parameter.
    if (!param_) {
        const QString me = AppDelegate::user()->userid;
        param_ = MyQuestionListParam::paramWithFlag(
            1, me, StringExtension::AppendString(HomeCacheTool::questionIds(), QStringLiteral(",")), 1);
    }
    return param_;
}

void MineQuestionViewController::viewDidLoad() {
    // Called before the base viewDidLoad so the parameter exists before anything the base class
    // starts.
    myQuestionListParam();
    MineAttendListViewController::viewDidLoad();
    setTitle(QStringLiteral("我的提问"));
}

void MineQuestionViewController::applyFilter(quint64 marking, const QString& start, const QString& end) {
    auto param = myQuestionListParam();
    param->marking = marking;
    // A null start or end leaves the value already in the parameter as it was; only non-null
    // strings replace it.
    if (!start.isNull()) param->startTime = start;
    if (!end.isNull()) param->terminalTime = end;
}

void MineQuestionViewController::setRequestPage(qint64 page) {
    myQuestionListParam()->setStr_num(page);
}

void MineQuestionViewController::getMyQuestionListWithRefreshType(RefreshType refreshType) {
    // Both callbacks capture this raw and are wrapped by weakGuard on self().
    APITools::MyQuestionListWithParam(
        myQuestionListParam(),
        weakGuard(self(),
                  [this, refreshType](const std::shared_ptr<QuestionListResult>& result) {
                      // An unreadable reply stops here and leaves the array unchanged.
                      if (list_paging::failedUnreadable(*this, *result)) return;
                      // Only RefreshType::replace passes true for replacing the array; any other
                      // type passes false.
                      list_paging::applyRecords(*this, questionArray_, refreshType == RefreshType::replace,
                                                result->success(), result->questions(), result->page);
                  }),
        weakGuard(self(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

void MineQuestionViewController::deleteQuestionWithId(const QString& questionId,
                                                      std::function<void()> success) {
    MineQuestionRows::deleteQuestionWithId(questionId, std::move(success));
}

void MineQuestionViewController::deleteRow(QuestionsSimpleCell& row) {
    const auto question = row.question();
    // A row without a question, such as one built for an out-of-range index, cannot be deleted.
    if (!question) return;
    // The record is held until the callback ran; it goes wherever it now stands.
    deleteQuestionWithId(question->questionId(), weakGuard(self(), [this, question] {
                             questionArray_.removeOne(question);
                             tableView()->reloadData();
                         }));
}

std::shared_ptr<QuestionModel> MineQuestionViewController::questionAt(const IndexPath& indexPath) const {
    // Out-of-range rows get null, e.g. row 5 of a five-question array, and the row helpers receive
    // that null as it is.
    if (indexPath.row() < 0 || indexPath.row() >= questionArray_.size()) return nullptr;
    return questionArray_[indexPath.row()];
}

DelegateAnswer<qint64> MineQuestionViewController::numberOfSectionsInTableView(UITableView&) {
    return 1;
}

qint64 MineQuestionViewController::numberOfRowsInSection(UITableView&, qint64) {
    return questionArray_.size();
}

DelegateAnswer<CGFloat> MineQuestionViewController::heightForRowAtIndexPath(UITableView& table,
                                                                            const IndexPath& indexPath) {
    return MineQuestionRows::height(offscreenCells_, table, questionAt(indexPath));
}

std::shared_ptr<UITableViewCell> MineQuestionViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    return MineQuestionRows::cell(table, questionAt(indexPath),
                                  weakGuard(self(), [this](QuestionsSimpleCell& row) { deleteRow(row); }));
}

Implemented MineQuestionViewController::didSelectRowAtIndexPath(UITableView&, const IndexPath& indexPath) {
    MineQuestionRows::open(navigationController(), questionAt(indexPath));
    // Reports the selection as handled whatever open did with it.
    return Implemented::yes;
}
