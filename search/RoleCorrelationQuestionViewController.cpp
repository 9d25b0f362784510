/*
 * Shows a one-section table of questions fetched for a news item and role, and opens a question's
 * detail page on tap. The request record comes lazily from param() and is filled by whoever opens
 * the screen. viewDidLoad registers the row cell and sets up the header refresh; each pull-down
 * sends the news request and replaces the rows, while a push for more never loads anything. A
 * second loader posts the same request to the question list's path and pages through
 * list_paging::takePage. The news id, title and link set on the controller are copied onto a
 * question only when it is tapped.
 */
#include "search/RoleCorrelationQuestionViewController.h"

#include "api/client/APIToolBase.h"
#include "api/client/APITools.h"
#include "api/client/ApiConfig.h"
#include "api/records/QuestionModel.h"
#include "api/records/UserModel.h"
#include "api/replies/NewsRoleCorrelationQuestionListResult.h"
#include "api/replies/PageResult.h"
#include "api/replies/QuestionListResult.h"
#include "api/requests/NewsRoleCorrelationQuestionListParam.h"
#include "api/requests/QuestionDetailParam.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UITableView.h"
#include "search/cells/NewsCorrelationQuestionCell.h"
#include "shell/AppDelegate.h"
#include "shell/QuestionDetailOpener.h"
#include "shell/bases/ListPaging.h"
#include "widgets/UITableViewCellExtension.h"

// Built with new because the constructor is protected, which std::make_shared cannot reach.
std::shared_ptr<RoleCorrelationQuestionViewController> RoleCorrelationQuestionViewController::create() {
    return std::shared_ptr<RoleCorrelationQuestionViewController>(
        new RoleCorrelationQuestionViewController());
}

RoleCorrelationQuestionViewController::RoleCorrelationQuestionViewController() = default;
RoleCorrelationQuestionViewController::~RoleCorrelationQuestionViewController() = default;

std::shared_ptr<NewsRoleCorrelationQuestionListParam> RoleCorrelationQuestionViewController::param() {
    // Made on first use with both strings empty; until the opener fills the record, a request goes
    // out with empty fields.
    if (!param_) param_ = NewsRoleCorrelationQuestionListParam::paramWithNewsId(QString(), QString());
    return param_;
}

QList<std::shared_ptr<QuestionModel>>& RoleCorrelationQuestionViewController::questions() {
    // The list is created on first access, so the returned reference always points at a live list
    // even before any reply.
    if (!questions_) questions_.emplace();
    return *questions_;
}

void RoleCorrelationQuestionViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    tableView()->registerCellClass<NewsCorrelationQuestionCell>(NewsCorrelationQuestionCell::identifier());
    setHeaderPullRefresh(true, false);
}

void RoleCorrelationQuestionViewController::pullRefresh(qint64) {
    // Every pull-down asks again from scratch and replaces the rows; the page number is not used.
    getNewsRoleCorrelationQuestionListRefreshType(RefreshType::replace);
}

void RoleCorrelationQuestionViewController::pushRefresh(qint64) {
    // The news request has no pages, so a push only goes to list_paging's last-page handling with
    // its message; the page number and the returned value are not used.
    list_paging::stopAtLastPage(*this, QStringLiteral("已到最后一页"));
}

void RoleCorrelationQuestionViewController::getNewsRoleCorrelationQuestionListRefreshType(
    RefreshType refreshType) {
    // Both callbacks capture raw this and are wrapped in weakGuard on self(), the same guard used
    // for every reply in this file.
    APITools::newsRoleCorrelationQuestionListWithParam(
        param(),
        weakGuard(self(),
                  [this, refreshType](const std::shared_ptr<NewsRoleCorrelationQuestionListResult>& result) {
                      // The reply is dereferenced without a null check here; list_paging handles
                      // an unreadable reply and this callback stops.
                      if (list_paging::failedUnreadable(*this, *result)) return;
                      // Whatever a readable reply says, what it carries is shown.
                      auto& rows = questions();
                      // With replace, 3 shown rows and a reply of 2 leave 2 rows; with append they
                      // would leave 5.
                      if (refreshType == RefreshType::replace) rows.clear();
                      for (const auto& q : result->data)
                          if (q) rows << q;
                      // The table reloads before endRefresh so the refresh indicator closes over
                      // the new rows.
                      tableView()->reloadData();
                      endRefresh();
                  }),
        weakGuard(self(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

// The QuestionListParam argument is ignored; the body always sends this controller's news request
// from param().
void RoleCorrelationQuestionViewController::getQuestionsWithQuestionListParam(
    const std::shared_ptr<QuestionListParam>&, RefreshType refreshType) {
    // The question list's path from the operation table; the typed call takes
    // only its own request record, and this list sends its news request.
    QString path;
    // Looks the question list's path up by operation name; if no entry matches, the path stays
    // empty, and if several match, the last one wins.
    for (const auto& op : APITools::operations())
        if (qstrcmp(op.name, "QuestionListWithParam") == 0) path = QString::fromLatin1(op.path);
    APIToolBase::POST<QuestionListResult>(
        ApiConfig::urlFor(path), param().get(),
        weakGuard(self(),
                  [this, refreshType](const std::shared_ptr<QuestionListResult>& result) {
                      // A null reply skips the unreadable check and is handled by the next test.
                      if (result && list_paging::failedUnreadable(*this, *result)) return;
                      // A null or unsuccessful reply only closes the refresh; the rows stay as
                      // they were.
                      if (!result || !result->success()) {
                          endRefresh();
                          return;
                      }
                      // takePage replaces or appends by the refresh type and also gets the reply's
                      // page data, which the news loader never looks at.
                      list_paging::takePage(*this, questions(), refreshType == RefreshType::replace,
                                            result->questions(), result->page);
                      tableView()->reloadData();
                      endRefresh();
                  }),
        weakGuard(self(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

DelegateAnswer<qint64> RoleCorrelationQuestionViewController::numberOfSectionsInTableView(UITableView&) {
    return 1;
}

qint64 RoleCorrelationQuestionViewController::numberOfRowsInSection(UITableView&, qint64) {
    return questions().size();
}

// Every row has the fixed height kRowHeight, 60, with no measuring.
DelegateAnswer<CGFloat> RoleCorrelationQuestionViewController::heightForRowAtIndexPath(UITableView&,
                                                                                       const IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<UITableViewCell> RoleCorrelationQuestionViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    auto cell = NewsCorrelationQuestionCell::cellWithTableView(table);
    const qint64 row = indexPath.row();
    // An out-of-range row gets a null model rather than indexing past the list.
    cell->setQuestionModel(row >= 0 && row < questions().size() ? questions()[row] : nullptr);
    UITableViewCellExtension::updateConstraintsIfNeed(*cell);
    // Clipping keeps content taller than the fixed 60 from drawing over the rows next to it.
    cell->setClipsToBounds(true);
    return cell;
}

Implemented RoleCorrelationQuestionViewController::didSelectRowAtIndexPath(UITableView&,
                                                                           const IndexPath& indexPath) {
    const qint64 row = indexPath.row();
    // A tap outside the list is ignored but still reported as handled.
    if (row < 0 || row >= questions().size()) return Implemented::yes;
    const auto q = questions()[row];
    // The news context is written onto the model held in the list, so it stays on that question
    // after the tap.
    q->newsid = newsId_;
    q->newsTitle = newsTitle_;
    q->webLink = webLink_;
    const QString userId = AppDelegate::user()->userid;
    // An empty user id is passed as a null QString.
    const auto detail = QuestionDetailParam::paramWithUserId(userId.isEmpty() ? QString() : userId,
                                                             q->questionId(), q->title, q->questionType);
    QuestionDetailOpener::openQuestion(navigationController(), q, detail, true);
    return Implemented::yes;
}
