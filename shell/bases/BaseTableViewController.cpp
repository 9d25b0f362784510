/*
 * Implements the shared list base: a lazily built table, pinned to the screen's view, that uses
 * the screen as its data source and delegate. Its pull-down header and pull-up footer call
 * headerDidBegin and footerDidBegin through weak guards. Those take page numbers from the
 * PageCounter and pass them to the pullRefresh and pushRefresh hooks, but they return without
 * loading while the other direction is still loading. Subclasses report results through
 * calculateIsLastPageCurrentCount or pageLoadFailed, then call endRefresh. viewDidAppear starts a
 * pull-down when the previous appearance is more than kReappearRefreshSeconds old.
 */
#include "shell/bases/BaseTableViewController.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "shell/bases/ListPaging.h"
#include "shell/bases/PageCounter.h"
#include "widgets/Palette.h"
#include "widgets/UIScrollViewPullwick.h"

using Pullwick = UIScrollViewPullwick;

std::shared_ptr<BaseTableViewController> BaseTableViewController::create() {
    return std::shared_ptr<BaseTableViewController>(new BaseTableViewController());
}

BaseTableViewController::BaseTableViewController() = default;
BaseTableViewController::~BaseTableViewController() = default;

// The base registration comes first so the parent name exists before this type names it. The
// contains checks make repeated calls harmless.
void BaseTableViewController::registerTypes() {
    BaseViewController::registerTypes();
    if (!TypeRegistry::contains(QStringLiteral("BaseTableViewController")))
        registerType<BaseTableViewController, BaseViewController>("BaseTableViewController",
                                                                  "BaseViewController");
}

QString BaseTableViewController::headerPullText() {
    return QStringLiteral("下拉可以刷新");
}
QString BaseTableViewController::headerReleaseText() {
    return QStringLiteral("松开马上刷新了");
}
QString BaseTableViewController::headerRefreshingText() {
    return QStringLiteral("数据加载中,请稍等");
}
QString BaseTableViewController::footerPullText() {
    return QStringLiteral("上拉加载更多数据了");
}
QString BaseTableViewController::footerReleaseText() {
    return QStringLiteral("松开马上加载更多数据了");
}
QString BaseTableViewController::footerRefreshingText() {
    return QStringLiteral("数据刷新中,请稍等");
}
QString BaseTableViewController::noMoreDataText() {
    return QStringLiteral("没有更多数据了");
}

// ---- Properties.

std::shared_ptr<UITableView> BaseTableViewController::tableView() {
    // Built once; later reads return the same table, so the delegate, data source and looks below
    // are set only on the first read.
    if (tableView_) return tableView_;
    tableView_ = UITableView::create(CGRect(), tableViewStyle());
    // The index strip draws no tracking background of its own.
    tableView_->setSectionIndexBackgroundColor(palette::clear());
    tableView_->setSectionIndexColor(palette::faint());
    // Requires the screen to be owned by a shared_ptr, as create does, because sharedTableBase
    // uses shared_from_this.
    auto self = sharedTableBase();
    tableView_->setTableDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    tableView_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    tableView_->setSeparatorColor(palette::outline());
    tableView_->setBackgroundColor(palette::pageBackground());
    // Automatic estimated height, while the base still answers kDefaultRowHeight (44) from
    // heightForRowAtIndexPath.
    tableView_->setEstimatedRowHeight(UITableView::automaticDimension);
    // Any footer view, even an empty one, hides the filler separators.
    tableView_->setTableFooterView(UIView::create());
    tableView_->setSeparatorInset(UIEdgeInsets());
    tableView_->setLayoutMargins(UIEdgeInsets());
    return tableView_;
}

QDateTime BaseTableViewController::date() {
    // An unset date becomes now, so the first viewDidAppear measures about 0 ms and does not
    // refresh.
    if (!date_.isValid()) date_ = Clock::wallNow();
    return date_;
}

// ---- Life cycle.

void BaseTableViewController::loadView() {
    BaseViewController::loadView();
    auto root = viewIfLoaded();
    auto table = tableView();
    root->addSubview(table);
    table->makeConstraints(
        [&root](ConstraintMaker& m) { m.edges().equalTo(static_cast<const UIView*>(root.get())); });
}

void BaseTableViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // The reappearance refresh is on for every loaded list; a list can turn it off after this with
    // setCache(false).
    cache_ = true;
}

void BaseTableViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    if (!cache_) return;
    // Example: shown again 901 s after the last appearance gives 901000 ms > 900000, so the header
    // begins; exactly 900 s does not.
    const QDateTime now = Clock::wallNow();
    // Counted from the last appearance; nothing happens without a header.
    if (date().msecsTo(now) > qint64(kReappearRefreshSeconds * 1000))
        Pullwick::headerBeginRefreshing(*tableView());
    // Stamped on every appearance, refreshed or not, so the 900 s always counts from the last time
    // the list was shown.
    date_ = now;
}

// ---- Refresh.

void BaseTableViewController::addPullRefrshEffect() {
    addHeader();
}

void BaseTableViewController::addPushRefrshEffect() {
    addFooter();
}

void BaseTableViewController::addHeader() {
    auto table = tableView();
    // The weak guard keeps the header callback, stored by the table the screen owns, from holding
    // the screen alive.
    Pullwick::addHeaderWithCallback(*table, weakGuard(sharedTableBase(), [this] { headerDidBegin(); }));
    // Texts only after the header exists: set before, they would be lost.
    Pullwick::setHeaderPullToRefreshText(*table, headerPullText());
    Pullwick::setHeaderReleaseToRefreshText(*table, headerReleaseText());
    Pullwick::setHeaderRefreshingText(*table, headerRefreshingText());
    // Outside a window this waits for the first draw.
    Pullwick::headerBeginRefreshing(*table);
}

void BaseTableViewController::addFooter() {
    auto table = tableView();
    Pullwick::addFooterWithCallback(*table, weakGuard(sharedTableBase(), [this] { footerDidBegin(); }));
    // The footer starts with the normal texts. footerDidBegin swaps in noMoreDataText on the last
    // page, and headerDidBegin restores these.
    setFooterTexts(footerPullText(), footerReleaseText(), footerRefreshingText());
}

void BaseTableViewController::headerDidBegin() {
    // Returns without loading while a pull-up is still running (footerDidBegin does the reverse),
    // so the two loads never race over the rows.
    if (list_paging::waitsForTheOtherLoad(*tableView(), list_paging::Pull::down)) return;
    // The failure line goes away as soon as a new pull-down begins.
    loadFailedLine_.hide();
    // paging_.pullDown() yields the page to ask for; per the paging contract that is 1.
    pullRefresh(paging_.pullDown());
    // A fresh first page undoes the last-page texts of an earlier load.
    setFooterTexts(footerPullText(), footerReleaseText(), footerRefreshingText());
}

void BaseTableViewController::footerDidBegin() {
    if (list_paging::waitsForTheOtherLoad(*tableView(), list_paging::Pull::up)) return;
    // The hook runs first and may end refreshing itself on the last page; the check below reads
    // the flag as it stands after the hook.
    pushRefresh(paging_.pullUp());
    // Only on the last page does the footer end here. Once its end animation is done, all three
    // footer texts become noMoreDataText.
    if (!paging_.isLastPage()) return;
    Pullwick::footerEndRefreshingWithDoneCallback(*tableView(), weakGuard(sharedTableBase(), [this] {
        setFooterTexts(noMoreDataText(), noMoreDataText(), noMoreDataText());
    }));
}

void BaseTableViewController::setFooterTexts(const QString& pull, const QString& release,
                                             const QString& refreshing) {
    auto table = tableView();
    Pullwick::setFooterPullToRefreshText(*table, pull);
    Pullwick::setFooterReleaseToRefreshText(*table, release);
    Pullwick::setFooterRefreshingText(*table, refreshing);
}

void BaseTableViewController::setHeaderPullRefresh(bool pullRefresh, bool fooderPushRefresh) {
    // Header before footer; the header also begins its first refresh as it is added.
    if (pullRefresh) addPullRefrshEffect();
    if (fooderPushRefresh) addPushRefrshEffect();
}

void BaseTableViewController::endRefresh() {
    auto table = tableView();
    Pullwick::headerEndRefreshing(*table);
    Pullwick::footerEndRefreshing(*table);
}

// Empty hooks: a list that does not override them loads nothing.
void BaseTableViewController::pullRefresh(qint64) {}
void BaseTableViewController::pushRefresh(qint64) {}

// ---- Paging.

bool BaseTableViewController::isLastPageCurrentCount(qint64 count, qint64 pageSize, qint64 pageCount) {
    // Example of the rule: 20 rows held, page size 10, 3 pages gives 30 > 30, false, so not last.
    // With 25 rows, 35 > 30 is true, so last.
    return PageCounter::isLastPageCurrentCount(count, pageSize, pageCount);
}

void BaseTableViewController::calculateIsLastPageCurrentCount(qint64 count, qint64 pageSize,
                                                              qint64 pageCount) {
    // Also notes the page just loaded as lastLoadedPage, which pageLoadFailed rolls back to.
    paging_.pageLoaded(count, pageSize, pageCount);
}

void BaseTableViewController::pageLoadFailed() {
    paging_.pageLoadFailed();
}

void BaseTableViewController::showLoadFailedIfEmpty() {
    // LoadFailedLine decides whether the table has no row to show and only then shows itself.
    loadFailedLine_.showIfEmpty(*tableView());
}

// ---- Data source and delegate defaults.

DelegateAnswer<qint64> BaseTableViewController::numberOfSectionsInTableView(UITableView&) {
    // With zero sections the base never needs the row, height or cell answers below; they serve
    // subclasses that return sections.
    return 0;
}

qint64 BaseTableViewController::numberOfRowsInSection(UITableView&, qint64) {
    return 1;
}

DelegateAnswer<CGFloat> BaseTableViewController::heightForRowAtIndexPath(UITableView&, const IndexPath&) {
    return kDefaultRowHeight;
}

std::shared_ptr<UITableViewCell> BaseTableViewController::cellForRowAtIndexPath(UITableView&,
                                                                                const IndexPath&) {
    // A new cell on every call, not dequeued; kDefaultCellIdentifier is only its reuse identifier.
    return UITableViewCell::create(UITableViewCellStyle::defaultStyle, kDefaultCellIdentifier);
}

Implemented BaseTableViewController::willDisplayCell(UITableView&, UITableViewCell& cell, const IndexPath&) {
    cell.setSeparatorInset(UIEdgeInsets());
    cell.setLayoutMargins(UIEdgeInsets());
    return Implemented::yes;
}
