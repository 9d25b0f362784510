/*
 * Lists the invitation letters page by page through the shared list_paging helpers. pullRefresh
 * replaces the rows from the reply, and pushRefresh appends unless the last page has already been
 * reached. The request parameter is built lazily from the signed-in user. On each login-state
 * notification it is dropped along with the rows, and generation_ is raised so replies to older
 * requests are ignored. Row heights come from one offscreen measuring row per identifier, filled
 * the same way as the row that is shown.
 */
#include "ask/InviteReplayListViewController.h"
#include "shell/contracts/NotificationNames.h"

#include "platform/foundation/WeakGuard.h"
#include "shell/bases/ListPaging.h"

#include "api/client/APITools.h"
#include "api/records/QuestionModel.h"
#include "api/records/UserModel.h"
#include "api/replies/InviteReplayListResult.h"
#include "api/replies/PageResult.h"
#include "api/requests/InviteReplayListParam.h"
#include "api/requests/QuestionDetailParam.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "shell/AppDelegate.h"
#include "shell/QuestionDetailOpener.h"
#include "shell/contracts/QuestionsSimpleRow.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/LoginState.h"
#include "widgets/TipLabel.h"
#include "widgets/UIScrollViewPullwick.h"
#include "widgets/UIViewExtension.h"

namespace {
// The row's invitation mode: "帮他审核 〉" under review, a collapsed button when rejected.
constexpr quint64 kInviteRowMode = 2;
}  // namespace

// The constructor is protected, so create is the only way to get an instance, and it arrives
// already owned by a shared_ptr.
std::shared_ptr<InviteReplayListViewController> InviteReplayListViewController::create() {
    return std::shared_ptr<InviteReplayListViewController>(new InviteReplayListViewController());
}

InviteReplayListViewController::InviteReplayListViewController() = default;
InviteReplayListViewController::~InviteReplayListViewController() = default;

QString InviteReplayListViewController::titleText() {
    return QStringLiteral("邀请信");
}
QString InviteReplayListViewController::lastPageText() {
    return QStringLiteral("已到最后一页");
}
QString InviteReplayListViewController::underReviewText() {
    return QStringLiteral("问题正在审核中,不能回复");
}
QString InviteReplayListViewController::rejectedText() {
    return QStringLiteral("问题未通过审核,不能回复");
}

// The first call after creation, or after a login change, takes the current user's id and key with
// page 1; the paging calls later overwrite the page on this same object.
std::shared_ptr<InviteReplayListParam> InviteReplayListViewController::inviteReplayListParam() {
    if (!param_) {
        const auto user = AppDelegate::user();
        param_ = InviteReplayListParam::paramWithUserId(user->userid, user->userKey(), 1);
    }
    return param_;
}

void InviteReplayListViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    setTitle(titleText());
    // Each login-state notification resets the list for the new account through loginStateChanged.
    NotificationCenter::defaultCenter().addObserver(
        observers_, kLoginStateChangeNotification,
        weakGuard(self(), [this](const Notification&) { loginStateChanged(); }));
    setHeaderPullRefresh(true, true);
}

void InviteReplayListViewController::loginStateChanged() {
    // Letters belong to one account: ask again, as the account now signed in.
    param_.reset();
    // The counter is raised before anything else, so every request still in flight carries an
    // older number and its reply or error is dropped when it arrives.
    ++generation_;
    questionArray_.clear();
    // Clearing the last-page flag keeps the next pushRefresh from being stopped by the previous
    // account's last page.
    setIsLastPage(false);
    // The empty table is shown before the header refresh starts, so old letters do not stay
    // visible while the new ones load.
    tableView()->reloadData();
    UIScrollViewPullwick::headerBeginRefreshing(*tableView());
}

void InviteReplayListViewController::pullRefresh(qint64 page) {
    inviteReplayListParam()->setStr_num(page);
    getInviteReplayListWithRefreshType(RefreshType::replace);
}

void InviteReplayListViewController::pushRefresh(qint64 page) {
    inviteReplayListParam()->setStr_num(page);
    // The page is set on the param before this check. When stopAtLastPage returns true, no request
    // is sent.
    if (list_paging::stopAtLastPage(*this, lastPageText())) return;
    getInviteReplayListWithRefreshType(RefreshType::append);
}

void InviteReplayListViewController::getInviteReplayListWithRefreshType(RefreshType refreshType) {
    // The generation is captured when the request is sent; both callbacks compare it with the
    // current value before touching the rows.
    const quint64 generation = generation_;
    APITools::InviteReplayListWithParam(
        inviteReplayListParam(),
        weakGuard(self(),
                  [this, refreshType, generation](const std::shared_ptr<InviteReplayListResult>& result) {
                      if (generation_ != generation) return;
                      list_paging::applyReply(*this, questionArray_, refreshType == RefreshType::replace,
                                              *result);
                  }),
        weakGuard(self(), [this, generation](const Error&) {
            if (generation_ != generation) return;
            list_paging::transportFailed(*this);
        }));
}

std::shared_ptr<QuestionModel> InviteReplayListViewController::questionAt(const IndexPath& indexPath) const {
    // An out-of-range row gives null, and every delegate method handles that case: height 0, an
    // unfilled row, or a selection that does nothing.
    if (indexPath.row() < 0 || indexPath.row() >= questionArray_.size()) return nullptr;
    return questionArray_[indexPath.row()];
}

DelegateAnswer<qint64> InviteReplayListViewController::numberOfSectionsInTableView(UITableView&) {
    return 1;
}

qint64 InviteReplayListViewController::numberOfRowsInSection(UITableView&, qint64) {
    return questionArray_.size();
}

DelegateAnswer<CGFloat> InviteReplayListViewController::heightForRowAtIndexPath(UITableView& table,
                                                                                const IndexPath& indexPath) {
    const auto question = questionAt(indexPath);
    if (!question) return 0.0;
    const QString identifier = QuestionsSimpleRow::identifierWithQuestion(*question);
    // Measuring rows are cached by identifier, so a question is measured in a row of its own kind;
    // the first height request for an identifier creates that row.
    auto& cell = offscreenCells_[identifier];
    if (!cell) cell = QuestionsSimpleRow::makeRow(identifier);
    // Measured in the mode it is shown in, also before its first display.
    question->currentShowOptionType = kInviteRowMode;
    if (auto* row = dynamic_cast<QuestionsSimpleRow*>(cell.get())) row->setQuestion(question);
    // The row is fitted to the table's current width, starting from a 44-point height; only the
    // height of the fitted size is returned.
    return UIViewExtension::getFittingCompressedSizeWithBounds(*cell->contentView(),
                                                               CGRect(0, 0, table.bounds().width(), 44))
        .height;
}

std::shared_ptr<UITableViewCell> InviteReplayListViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    const auto question = questionAt(indexPath);
    // An index with no question still gets a row, using the identifier without a review state, so
    // the table always receives a cell.
    const QString identifier = question ? QuestionsSimpleRow::identifierWithQuestion(*question)
                                        : QuestionsSimpleRow::identifierWithoutReviewState();
    auto cell = QuestionsSimpleRow::rowWithTableView(table, identifier);
    if (!question) return cell;
    question->currentShowOptionType = kInviteRowMode;
    if (auto* row = dynamic_cast<QuestionsSimpleRow*>(cell.get())) {
        row->setQuestion(question);
        // The row's option button is given a handler that does nothing, so tapping it has no
        // effect in this list.
        row->setOptionHandler([](UITableViewCell&) {});
    }
    return cell;
}

Implemented InviteReplayListViewController::didSelectRowAtIndexPath(UITableView& table,
                                                                    const IndexPath& indexPath) {
    const auto question = questionAt(indexPath);
    if (!question) return Implemented::yes;
    // Review state is checked first. Letters under review or rejected only show a half-second
    // toast at the bottom; they are neither marked read nor opened.
    if (question->isUnderReview()) {
        TipLabel::showToastWithMessage(underReviewText(), 0.5, TipLabel::locationBottom);
        return Implemented::yes;
    }
    if (question->isRejected()) {
        TipLabel::showToastWithMessage(rejectedText(), 0.5, TipLabel::locationBottom);
        return Implemented::yes;
    }
    // The question is marked read before its row is reloaded, so the redrawn row already shows it
    // as read.
    HomeCacheTool::setReadWithId(question->id);
    table.reloadRowsAtIndexPaths({indexPath});
    // The detail request is built with the signed-in user's id and the letter's question id, title
    // and type.
    const auto param = QuestionDetailParam::paramWithUserId(AppDelegate::user()->userid, question->id,
                                                            question->title, question->questionType);
    QuestionDetailOpener::openQuestion(navigationController(), question, param, true);
    return Implemented::yes;
}
