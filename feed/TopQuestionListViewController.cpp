/*
 * Shows a list of questions as one grouped section per question, each holding a single row that
 * NewQuestionRows builds, sizes and opens, with 8 above each section. The list is filled from
 * outside through setQuestions, or by its own paging, which writes the page number into the shared
 * param and hands the reply to list_paging. The paging request's handlers go through weakGuard, so
 * a reply arriving after the controller is gone changes nothing.
 */
#include "feed/TopQuestionListViewController.h"

#include "api/client/APITools.h"
#include "api/records/QuestionModel.h"
#include "api/replies/PageResult.h"
#include "api/replies/TopQuestionListResult.h"
#include "api/requests/TopQuestionListParam.h"
#include "feed/cells/NewQuestionRows.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UITableView.h"
#include "shell/bases/ListPaging.h"

std::shared_ptr<TopQuestionListViewController> TopQuestionListViewController::create() {
    return std::shared_ptr<TopQuestionListViewController>(new TopQuestionListViewController());
}

TopQuestionListViewController::TopQuestionListViewController() = default;
TopQuestionListViewController::~TopQuestionListViewController() = default;

std::shared_ptr<TopQuestionListParam> TopQuestionListViewController::param() {
    // Made once and kept, so the page number written by the paging calls stays for the next
    // request.
    if (!param_) param_ = std::make_shared<TopQuestionListParam>();
    return param_;
}

void TopQuestionListViewController::getTopQuestionsWithQuestionListCompleteHandler(CompleteHandler complete,
                                                                                   FailureHandler failure) {
    // These handlers capture only the callbacks, not the controller, so a reply still reaches them
    // after the controller is gone.
    APITools::topQuestionListWithParam(
        param(),
        [complete](const std::shared_ptr<TopQuestionListResult>& result) {
            if (complete) complete(result);
        },
        [failure](const Error& error) {
            if (failure) failure(error);
        });
}

void TopQuestionListViewController::pullRefresh(qint64 page) {
    param()->setStr_num(page);
    getTopQuestionsWithQuestionListParam(param(), RefreshType::replace);
}

void TopQuestionListViewController::pushRefresh(qint64 page) {
    param()->setStr_num(page);
    // The page number is stored even when the last-page check then stops the request.
    if (list_paging::stopAtLastPage(*this, QStringLiteral("已到最后一页"))) return;
    getTopQuestionsWithQuestionListParam(param(), RefreshType::append);
}

void TopQuestionListViewController::getTopQuestionsWithQuestionListParam(
    const std::shared_ptr<TopQuestionListParam>& param, RefreshType refreshType) {
    APITools::topQuestionListWithParam(
        param,
        weakGuard(std::static_pointer_cast<TopQuestionListViewController>(sharedTableBase()),
                  [this, refreshType](const std::shared_ptr<TopQuestionListResult>& result) {
                      // A refused reply keeps the rows, as the column page does.
                      list_paging::applyReply(*this, questions_, refreshType == RefreshType::replace, *result,
                                              list_paging::Clear::onSuccess);
                  }),
        weakGuard(std::static_pointer_cast<TopQuestionListViewController>(sharedTableBase()),
                  [this](const Error&) { list_paging::transportFailed(*this); }));
}

void TopQuestionListViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    tableView()->setEstimatedRowHeight(120);
    NewQuestionRows::registerCells(*tableView());
}

DelegateAnswer<qint64> TopQuestionListViewController::numberOfSectionsInTableView(UITableView&) {
    return questions_.size();
}

qint64 TopQuestionListViewController::numberOfRowsInSection(UITableView&, qint64) {
    return 1;
}

DelegateAnswer<CGFloat> TopQuestionListViewController::heightForRowAtIndexPath(UITableView& table,
                                                                               const IndexPath& indexPath) {
    // An index beyond the list gives height 0 here and a blank cell below, instead of reading out
    // of range.
    if (indexPath.section() >= questions_.size()) return 0.0;
    return NewQuestionRows::heightForQuestion(table, indexPath, questions_[indexPath.section()]);
}

std::shared_ptr<UITableViewCell> TopQuestionListViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    if (indexPath.section() >= questions_.size()) return UITableViewCell::create();
    return NewQuestionRows::cellForQuestion(table, questions_[indexPath.section()]);
}

DelegateAnswer<CGFloat> TopQuestionListViewController::heightForHeaderInSection(UITableView&, qint64) {
    return 8.0;
}

DelegateAnswer<CGFloat> TopQuestionListViewController::heightForFooterInSection(UITableView&, qint64) {
    // Footers are all but absent; the 8-high headers alone separate the questions.
    return 0.01;
}

Implemented TopQuestionListViewController::didSelectRowAtIndexPath(UITableView& table,
                                                                   const IndexPath& indexPath) {
    // Taps past the list's end do nothing but are still reported as handled.
    if (indexPath.section() < questions_.size())
        NewQuestionRows::openQuestion(*this, table, indexPath, questions_[indexPath.section()]);
    return Implemented::yes;
}
