/*
 * Loads and shows the signed-in user's replied-to or asked questions, chosen by the request's
 * flag, and deletes one after a confirmation. Pull and push refresh both write the page number
 * into the one shared request before fetching, and list_paging merges each reply into
 * questionArray_ as a replace or an append. Row sizing, cell building, opening and deletion go
 * through MineQuestionRows. This controller supplies the row model by index and wires each cell's
 * delete action to a confirmation alert. Every reply and alert handler is wrapped with weakGuard
 * over self().
 */
#include "space/AttendContentViewController.h"

#include "api/client/APITools.h"
#include "api/records/QuestionModel.h"
#include "api/records/UserModel.h"
#include "api/replies/PageResult.h"
#include "api/replies/QuestionListResult.h"
#include "api/requests/MyQuestionListParam.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"
#include "shell/AppDelegate.h"
#include "shell/bases/ListPaging.h"
#include "shell/stores/HomeCacheTool.h"
#include "space/cells/QuestionsSimpleCell.h"
#include "widgets/helpers/StringExtension.h"

// The constructor is protected, so this is the way to make one, and it returns shared ownership,
// which self() in the handlers below draws on.
std::shared_ptr<AttendContentViewController> AttendContentViewController::create() {
    return std::shared_ptr<AttendContentViewController>(new AttendContentViewController());
}

AttendContentViewController::AttendContentViewController() = default;
AttendContentViewController::~AttendContentViewController() = default;

QString AttendContentViewController::lastPageText() {
    return QStringLiteral("已到最后一页");
}
QString AttendContentViewController::deleteConfirmText() {
    return QStringLiteral("确定删除这个问题吗？");
}

// Made once and then reused, so the page number, flag and ids written by earlier calls stay on the
// same object between requests.
std::shared_ptr<MyQuestionListParam> AttendContentViewController::myQuestionListParam() {
    if (!param_) param_ = std::make_shared<MyQuestionListParam>();
    return param_;
}

void AttendContentViewController::viewDidLoad() {
    ContentViewController::viewDidLoad();
    tableView()->setContentInset(UIEdgeInsets(0, 0, 10, 0));
    setHeaderPullRefresh(true, true);
}

void AttendContentViewController::pullRefresh(qint64 page) {
    myQuestionListParam()->setStr_num(page);
    getMyQuestionListWithRefreshType(RefreshType::replace);
}

void AttendContentViewController::pushRefresh(qint64 page) {
    myQuestionListParam()->setStr_num(page);
    // The page is written before the check, and when list_paging reports the last page already
    // reached, with lastPageText, no request goes out.
    if (list_paging::stopAtLastPage(*this, lastPageText())) return;
    getMyQuestionListWithRefreshType(RefreshType::append);
}

void AttendContentViewController::getMyQuestionListWithRefreshType(RefreshType refreshType) {
    auto param = myQuestionListParam();
    // Written on every call from the current signed-in user, so a request made earlier follows
    // whoever is signed in now.
    param->userid = AppDelegate::user()->userid;
    // Ids kept on this device go along; a deletion leaves them there.
    if (param->flag == kReplied)
        param->localMyQuestionId =
            StringExtension::AppendString(HomeCacheTool::questionIdsForAnonymity(), ",");
    else if (param->flag == kAsked)
        param->localMyQuestionId = StringExtension::AppendString(HomeCacheTool::questionIds(), ",");
    else
        param->localMyQuestionId = QString();
    APITools::MyQuestionListWithParam(
        param,
        weakGuard(self(),
                  [this, refreshType](const std::shared_ptr<QuestionListResult>& result) {
                      // When list_paging reports the reply unreadable, this stops before any model
                      // or row is touched.
                      if (list_paging::failedUnreadable(*this, *result)) return;
                      const auto questions = result->questions();
                      // The rows show no role heads.
                      for (const auto& question : questions)
                          if (question) question->setRoles({});
                      // Passes the replace flag, the reply's success, the cleaned questions and
                      // the reply's page, and applyRecords merges them into questionArray_.
                      list_paging::applyRecords(*this, questionArray_, refreshType == RefreshType::replace,
                                                result->success(), questions, result->page);
                  }),
        weakGuard(self(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

void AttendContentViewController::deleteQuestionWithId(const QString& questionId,
                                                       std::function<void()> success) {
    // Forwards to the shared row helper and passes success through unchanged.
    MineQuestionRows::deleteQuestionWithId(questionId, std::move(success));
}

void AttendContentViewController::confirmDeletion(const std::shared_ptr<QuestionModel>& question) {
    // A null question, such as one questionAt gives for a missing row, ends here without an alert.
    if (!question) return;
    auto alert = UIAlertView::create(QString(), deleteConfirmText(), {}, QStringLiteral("取消"),
                                     {QStringLiteral("确定")});
    alert->onClick = weakGuard(self(), [this, question](UIAlertView&, int index) {
        // Only index 1, the "确定" button listed after the cancel title, goes on; cancel and any
        // other index do nothing.
        if (index != 1) return;
        // The record goes wherever it stands once the server agreed.
        deleteQuestionWithId(question->questionId(), weakGuard(self(), [this, question] {
                                 // removeOne drops the first entry holding this same pointer. If
                                 // the list was refreshed in between and no longer holds it,
                                 // nothing is removed, but the table still reloads.
                                 questionArray_.removeOne(question);
                                 tableView()->reloadData();
                             }));
    });
    alert->show();
}

std::shared_ptr<QuestionModel> AttendContentViewController::questionAt(const IndexPath& indexPath) const {
    // Any row outside the list gives null, for example row 5 of a five-item list, and the
    // MineQuestionRows helpers receive that null.
    if (indexPath.row() < 0 || indexPath.row() >= questionArray_.size()) return nullptr;
    return questionArray_[indexPath.row()];
}

DelegateAnswer<qint64> AttendContentViewController::numberOfSectionsInTableView(UITableView&) {
    return 1;
}

qint64 AttendContentViewController::numberOfRowsInSection(UITableView&, qint64) {
    return questionArray_.size();
}

DelegateAnswer<CGFloat> AttendContentViewController::heightForRowAtIndexPath(UITableView& table,
                                                                             const IndexPath& indexPath) {
    // The measuring cells live in offscreenCells_ across calls, so MineQuestionRows reuses them
    // instead of building one per row.
    return MineQuestionRows::height(offscreenCells_, table, questionAt(indexPath));
}

std::shared_ptr<UITableViewCell> AttendContentViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    // The delete action confirms whatever question the tapped cell holds at that moment, not the
    // row it was built for.
    return MineQuestionRows::cell(
        table, questionAt(indexPath),
        weakGuard(self(), [this](QuestionsSimpleCell& row) { confirmDeletion(row.question()); }));
}

Implemented AttendContentViewController::didSelectRowAtIndexPath(UITableView&, const IndexPath& indexPath) {
    // Reports the tap as handled even when questionAt gave null.
    MineQuestionRows::open(navigationController(), questionAt(indexPath));
    return Implemented::yes;
}
