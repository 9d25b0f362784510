/*
 * Pages through one other user's questions for a table. Pull and push refreshes store the page
 * number in one lazily made request, call the question list service, and hand each reply to the
 * shared list paging helpers, which fill rows_. The flag given at construction goes into that
 * request. Subclasses read rows through questionAt, whose range check turns stale index paths into
 * null, and open a row through openQuestion.
 */
#include "space/OtherUserQuestionListBase.h"

#include "api/client/APITools.h"
#include "api/records/QuestionModel.h"
#include "api/records/UserModel.h"
#include "api/replies/GetOtherQuestionListResult.h"
#include "api/replies/PageResult.h"
#include "api/requests/GetOtherQuestionListParam.h"
#include "api/requests/QuestionDetailParam.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UITableView.h"
#include "shell/AppDelegate.h"
#include "shell/QuestionDetailOpener.h"
#include "shell/bases/ListPaging.h"

OtherUserQuestionListBase::OtherUserQuestionListBase(quint64 flag) : flag_(flag) {}
OtherUserQuestionListBase::~OtherUserQuestionListBase() = default;

QString OtherUserQuestionListBase::lastPageText() {
    return QStringLiteral("已到最后一页");
}

std::shared_ptr<GetOtherQuestionListParam> OtherUserQuestionListBase::otherUserQuestionListParam() {
    // Only the first call builds the request. A user id set on it later therefore stays for every
    // page request that follows.
    if (!param_) param_ = GetOtherQuestionListParam::paramWithUserId(QString(), flag_);
    return param_;
}

void OtherUserQuestionListBase::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    setHeaderPullRefresh(true, true);
}

void OtherUserQuestionListBase::pullRefresh(qint64 page) {
    otherUserQuestionListParam()->setStr_num(page);
    getOtherQuestionListWithRefreshType(RefreshType::replace);
}

void OtherUserQuestionListBase::pushRefresh(qint64 page) {
    otherUserQuestionListParam()->setStr_num(page);
    // The page number is stored before the check. When the helper reports the last page was
    // reached, no request is sent; the last page text is passed in for the helper to use.
    if (list_paging::stopAtLastPage(*this, lastPageText())) return;
    getOtherQuestionListWithRefreshType(RefreshType::append);
}

void OtherUserQuestionListBase::getOtherQuestionListWithRefreshType(RefreshType refreshType) {
    APITools::GetOtherQuestionListWithParam(
        otherUserQuestionListParam(),
        weakGuard(shared_from_this(),
                  [this, refreshType](const std::shared_ptr<GetOtherQuestionListResult>& result) {
                      // The rows show no role strip; the question page gets them so too.
                      if (result->success())
                          for (const auto& question : result->data)
                              if (question) question->setRoles({});
                      // The helper is handed rows_ directly. Pull refreshes pass true and push
                      // refreshes pass false.
                      list_paging::applyReply(*this, rows_, refreshType == RefreshType::replace, *result);
                  }),
        weakGuard(shared_from_this(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

std::shared_ptr<QuestionModel> OtherUserQuestionListBase::questionAt(const IndexPath& indexPath) const {
    // A negative row, or row 5 in a list of 5, gives null. The subclass treats null as a row with
    // nothing to show.
    if (indexPath.row() < 0 || indexPath.row() >= rows_.size()) return nullptr;
    return rows_[indexPath.row()];
}

DelegateAnswer<qint64> OtherUserQuestionListBase::numberOfSectionsInTableView(UITableView&) {
    return 1;
}

qint64 OtherUserQuestionListBase::numberOfRowsInSection(UITableView&, qint64) {
    return rows_.size();
}

void OtherUserQuestionListBase::openQuestion(const std::shared_ptr<QuestionModel>& question) {
    // The detail request carries the signed-in user's id, not the listed user's, together with the
    // question's id, title and type.
    const auto param = QuestionDetailParam::paramWithUserId(AppDelegate::user()->userid, question->id,
                                                            question->title, question->questionType);
    QuestionDetailOpener::openQuestion(navigationController(), question, param, true);
}
