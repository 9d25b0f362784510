/*
 * Runs one home-tab column of latest questions. The row list starts from the cache for the type. A
 * pull first fetches the top-question list through a TopQuestionListViewController made on first
 * use, and only on a readable reply replaces the list with page 1; a push appends the next page.
 * Both paths share param(), so the page number and type filter are written into that one request
 * before each fetch. Each reply is checked through list_paging, saved to HomeCacheTool when short
 * enough, and then reloads the table, which has one section per question.
 */
#include "feed/LatestViewController.h"
#include "shell/contracts/NotificationNames.h"

#include "api/client/APITools.h"
#include "api/records/QuestionModel.h"
#include "api/replies/PageResult.h"
#include "api/replies/QuestionListResult.h"
#include "api/replies/TopQuestionListResult.h"
#include "api/requests/QuestionListParam.h"
#include "api/requests/TopQuestionListParam.h"
#include "feed/TopQuestionListViewController.h"
#include "feed/cells/NewQuestionRows.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "shell/bases/ListPaging.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/Palette.h"
#include "widgets/PullwickHeaderView.h"
#include "widgets/TextSizes.h"
#include "widgets/UIScrollViewPullwick.h"

// The callback can only be built after the shared_ptr exists, because weakGuard is given the page
// itself. The raw pointer in the lambda is reached only through that guard, so the page does not
// keep itself alive through its own callback.
std::shared_ptr<LatestViewController> LatestViewController::create() {
    auto page = std::shared_ptr<LatestViewController>(new LatestViewController());
    page->searchQuestionByType_ =
        weakGuard(page, [self = page.get()](const QString& type) { self->searchQuestionByType(type); });
    return page;
}

LatestViewController::LatestViewController() = default;
LatestViewController::~LatestViewController() = default;

// Keeps the id and the request's type filter equal. topQuestionListVC() reads typeId_ only on its
// first call, so a later change does not reach a top list that was already made.
void LatestViewController::setTypeId(const QString& typeId) {
    typeId_ = typeId;
    param()->searchQuestionType = typeId;
}

// Made lazily so that setTypeId or any loader can write into the request before viewDidLoad.
// getQuestionsWithTag later swaps it for a new request built from that call's arguments.
std::shared_ptr<QuestionListParam> LatestViewController::param() {
    if (!param_) {
        param_ = std::make_shared<QuestionListParam>();
        param_->tag = 2;
        param_->sort = 1;
    }
    return param_;
}

// The optional separates "not read yet" from "read but empty". The cache is read once, keyed by
// the type filter at that moment; with no type the list starts empty and the cache is never asked.
// Later type changes never reread it.
QList<std::shared_ptr<QuestionModel>>& LatestViewController::questions() {
    if (!questions_) {
        const QString key = param()->searchQuestionType;
        questions_ = key.isEmpty() ? QList<std::shared_ptr<QuestionModel>>()
                                   : HomeCacheTool::questionsWithCategoryName(key);
    }
    return *questions_;
}

// Made once, with typeId_ as it stands at the first call; setTypeId after that does not update the
// top list's request.
std::shared_ptr<TopQuestionListViewController> LatestViewController::topQuestionListVC() {
    if (!topQuestionListVC_) {
        topQuestionListVC_ = TopQuestionListViewController::create();
        topQuestionListVC_->setParam(TopQuestionListParam::paramWithRoleTypeId(typeId_, 1));
    }
    return topQuestionListVC_;
}

void LatestViewController::viewDidLoad() {
    ContentViewController::viewDidLoad();
    setHeaderPullRefresh(true, true);
    tableView()->setEstimatedRowHeight(120);
    // A grouped table without a header view opens with a blank band; the
    // column's first gap is its own 8-point section header.
    tableView()->setTableHeaderView(UIView::create(CGRect(0, 0, tableView()->bounds().width(), 0)));
    NewQuestionRows::registerCells(*tableView());
    // Registered against observers_ and wrapped in weakGuard on self(), so the handler runs only
    // while the page still exists.
    NotificationCenter::defaultCenter().addObserver(
        observers_, kUpdatequestionDataNotification,
        weakGuard(self(), [this](const Notification& notification) {
            UpdatequestionDataNotification(notification);
        }));
}

void LatestViewController::UpdatequestionDataNotification(const Notification&) {
    // Every page is made with the switch off; on, a posted question reloads.
    if (!couldUpdatequestionData_) return;
    UIScrollViewPullwick::headerBeginRefreshing(*tableView());
}

// The page passed in does not survive: getTopQuestionList sets page 1 straight away, so a pull
// always restarts at the first page.
void LatestViewController::pullRefresh(qint64 page) {
    param()->setStr_num(page);
    getTopQuestionList();
}

void LatestViewController::getTopQuestionList() {
    param()->setStr_num(1);
    // Held weakly: a page the home has dropped must not outlive it waiting
    // for the reply; a page still there loads the list after the top list.
    topQuestionListVC()->getTopQuestionsWithQuestionListCompleteHandler(
        weakGuard(self(),
                  [this](const std::shared_ptr<TopQuestionListResult>& result) {
                      // An unreadable top list fails the pull: both lists stay.
                      if (list_paging::failedUnreadable(*this, *result)) return;
                      // The top list is stored before the main list loads, so showsLinkRow sees
                      // the new top count when the list reply reloads the table.
                      topQuestionListVC()->setQuestions(result->data);
                      // Uses replace because this path always requests page 1.
                      getQuestionsWithQuestionListParam(param(), RefreshType::replace);
                  }),
        weakGuard(self(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

// The page is written first so the last-page check sees it. When the check stops the load, nothing
// is fetched and the rows stay as they are.
void LatestViewController::pushRefresh(qint64 page) {
    param()->setStr_num(page);
    if (list_paging::stopAtLastPage(*this, QStringLiteral("已到最后一页"))) return;
    getQuestionsWithQuestionListParam(param(), RefreshType::append);
}

// Reached through searchQuestionByTypeCallback. It does not reset questions_ or reread the cache;
// the replace reply alone swaps the rows.
void LatestViewController::searchQuestionByType(const QString& type) {
    param()->searchQuestionType = type;
    param()->setStr_num(1);
    getQuestionsWithQuestionListParam(param(), RefreshType::replace);
}

// Unlike the other loaders, this one replaces param_ with a fresh request, so later pulls and
// pushes use these arguments instead of tag 2 and sort 1.
void LatestViewController::getQuestionsWithTag(quint64 tag, quint64 sort, const QString& searchTitle,
                                               const QString& searchQuestionTypeId, qint64 nextPage,
                                               RefreshType refreshType) {
    param_ = QuestionListParam::paramWithTag(tag, searchTitle, sort, searchQuestionTypeId, QString());
    param_->setStr_num(nextPage);
    getQuestionsWithQuestionListParam(param_, refreshType);
}

void LatestViewController::getQuestionsWithQuestionListParam(const std::shared_ptr<QuestionListParam>& param,
                                                             RefreshType refreshType) {
    // The request is captured by value, so the cache key used on reply is the type of the request
    // that was sent, even if param_ has been replaced since.
    APITools::QuestionListWithParam(
        param,
        weakGuard(self(),
                  [this, param, refreshType](const std::shared_ptr<QuestionListResult>& result) {
                      if (list_paging::failedUnreadable(*this, *result)) return;
                      auto& rows = questions();
                      UITableView& table = *tableView();
                      const auto header = UIScrollViewPullwick::header(table);
                      // Read before takePage and reloadData, while the header may still be
                      // refreshing, so endRefreshTellingCount knows whether a pull started this
                      // load.
                      const bool fromHeader = header && header->isRefreshing();
                      if (!result->success()) {
                          list_paging::pageRefused(*this);
                          return;
                      }
                      // The flag tells takePage whether this reply replaces the rows or extends
                      // them. The cache step below then saves only lists of 1 to kCacheLimit rows
                      // that have a type: a list grown to 41 rows by appending is not saved, so
                      // the cache keeps the last short list.
                      list_paging::takePage(*this, rows, refreshType == RefreshType::replace,
                                            result->questions(), result->page);
                      // The cache keeps the last list short enough to show at once.
                      if (!rows.isEmpty() && rows.size() <= kCacheLimit &&
                          !param->searchQuestionType.isEmpty())
                          HomeCacheTool::SaveQuestions(rows, param->searchQuestionType);
                      table.reloadData();
                      // The count shows once the header has closed.
                      list_paging::endRefreshTellingCount(*this, fromHeader, rows.size());
                  }),
        weakGuard(self(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

// Needs three things: a flagged question already noted by a footer query, at least two rows (the
// link sits under section 1), and at least kFullTopPage top questions. For example, 19 top
// questions hide the link.
bool LatestViewController::showsLinkRow() {
    return currentPageHasJing_ && questions().size() > 1 &&
           topQuestionListVC()->questions().size() >= kFullTopPage;
}

// Sticky: once true it is never reset, even after a replace load with different rows. Only
// sections reached by a footer query are checked, so a flagged question further down counts only
// once its footer is asked for.
void LatestViewController::noteJing(qint64 section) {
    if (currentPageHasJing_) return;
    const auto& rows = questions();
    if (section >= 0 && section < rows.size()) currentPageHasJing_ = rows[section]->flag == 1;
}

// Width comes from the screen, not the table, and the label is inset 10 points on the right. The
// tap is aimed at this page's jingViewTap.
std::shared_ptr<UIView> LatestViewController::makeLinkRow() {
    const CGFloat width = UIScreen::mainScreen().bounds().size.width;
    auto row = UIView::create(CGRect(0, 0, width, kLinkRowHeight));
    auto label = UILabel::create(CGRect(0, 0, width - 10, kLinkRowHeight));
    label->setFont(textfont::boldCaption());
    label->setTextAlignment(NSTextAlignment::right);
    label->setTextColor(palette::unreadTitle());
    label->setText(QStringLiteral("更多脑洞>"));
    row->addSubview(label);
    auto tap = UITapGestureRecognizer::create();
    tap->addTarget(self(), &LatestViewController::jingViewTap);
    row->addGestureRecognizer(tap);
    return row;
}

// Pushes the same cached top-list controller every time. Without a navigation controller the tap
// does nothing.
void LatestViewController::jingViewTap() {
    auto top = topQuestionListVC();
    top->setTitle(QStringLiteral("更多脑洞"));
    if (UINavigationController* nav = navigationController()) nav->pushViewController(top, true);
}

// One section per question, so each question gets its own header and footer gap.
DelegateAnswer<qint64> LatestViewController::numberOfSectionsInTableView(UITableView&) {
    return questions().size();
}

qint64 LatestViewController::numberOfRowsInSection(UITableView&, qint64) {
    return 1;
}

DelegateAnswer<CGFloat> LatestViewController::heightForRowAtIndexPath(UITableView& table,
                                                                      const IndexPath& indexPath) {
    const auto& rows = questions();
    // An index past the list gives zero height instead of reading out of range.
    if (indexPath.section() >= rows.size()) return 0.0;
    return NewQuestionRows::heightForQuestion(table, indexPath, rows[indexPath.section()]);
}

std::shared_ptr<UITableViewCell> LatestViewController::cellForRowAtIndexPath(UITableView& table,
                                                                             const IndexPath& indexPath) {
    const auto& rows = questions();
    if (indexPath.section() >= rows.size()) return UITableViewCell::create();
    return NewQuestionRows::cellForQuestion(table, rows[indexPath.section()]);
}

// An 8-point gap above the first question only.
DelegateAnswer<CGFloat> LatestViewController::heightForHeaderInSection(UITableView&, qint64 section) {
    return section == 0 ? 8.0 : 0.1;
}

DelegateAnswer<CGFloat> LatestViewController::heightForFooterInSection(UITableView&, qint64 section) {
    // noteJing runs before the test, so the footer of section 1 can itself be the flagged question
    // that turns the link row on.
    noteJing(section);
    return section == 1 && showsLinkRow() ? kLinkRowHeight : 8.0;
}

DelegateAnswer<std::shared_ptr<UIView>> LatestViewController::viewForFooterInSection(UITableView&,
                                                                                     qint64 section) {
    noteJing(section);
    if (section == 1 && showsLinkRow()) return makeLinkRow();
    return std::shared_ptr<UIView>();
}

Implemented LatestViewController::didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) {
    const auto& rows = questions();
    if (indexPath.section() < rows.size())
        NewQuestionRows::openQuestion(*this, table, indexPath, rows[indexPath.section()]);
    return Implemented::yes;
}
