#pragma once
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UITableViewStyle.h"
#include "shell/bases/BaseViewController.h"
#include "shell/bases/PageCounter.h"
#include "widgets/LoadFailedLine.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>

class UITableView;
class UITableViewCell;

// The base of the app's table lists: a full-screen table with the app's
// looks, the pull-down header and pull-up footer with the app's texts, the
// page counter and last-page flag, and a fresh pull-down when the list is
// shown again more than 900 s after it was last shown.
//
// How a list screen pages (every list on this base follows it):
//   1. In viewDidLoad it calls setHeaderPullRefresh(true, true) (a grouped
//      list also answers tableViewStyle() with grouped). The header begins
//      at once, so the first load starts when the list is first drawn.
//   2. pullRefresh(1) loads page 1 and, on the reply, replaces the rows.
//   3. pushRefresh(page) first tests isLastPage(): when it is true the list
//      shows its last-page toast (usually "已到最后一页") and calls
//      endRefresh() instead of loading; otherwise it loads `page` and appends.
//   4. After a successful page: calculateIsLastPageCurrentCount(rows now
//      held, reply page's size, reply page's count), reload the table,
//      endRefresh(). After a failed reply or a transport failure:
//      pageLoadFailed(), then endRefresh(). Without pageLoadFailed the next
//      pull-up would skip the page that failed.
//
// The refresh callbacks hold the screen weakly. The base shows no toasts.
class BaseTableViewController : public BaseViewController,
                                public UITableViewDataSource,
                                public UITableViewDelegate {
public:
    static std::shared_ptr<BaseTableViewController> create();
    ~BaseTableViewController() override;
    // Makes this base known to the type registry (with the screen base).
    static void registerTypes();

    std::shared_ptr<BaseTableViewController> sharedTableBase() {
        return std::static_pointer_cast<BaseTableViewController>(shared_from_this());
    }

    static constexpr double kReappearRefreshSeconds = 900;
    static constexpr CGFloat kDefaultRowHeight = 44;
    static inline const QString kDefaultCellIdentifier = QStringLiteral("Cell");

    // ---- Refresh texts.
    static QString headerPullText();        // "下拉可以刷新"
    static QString headerReleaseText();     // "松开马上刷新了"
    static QString headerRefreshingText();  // "数据加载中,请稍等"
    static QString footerPullText();        // "上拉加载更多数据了"
    static QString footerReleaseText();     // "松开马上加载更多数据了"
    static QString footerRefreshingText();  // "数据刷新中,请稍等"
    static QString noMoreDataText();        // "没有更多数据了"

    // ---- Properties.
    bool isLastPage() const { return paging_.isLastPage(); }
    void setIsLastPage(bool isLastPage) { paging_.setIsLastPage(isLastPage); }
    // Template cells a list keeps for measuring row heights, by its own keys.
    QHash<QString, std::shared_ptr<UITableViewCell>>& cacheOffScreenCell() { return cacheOffScreenCell_; }
    // Made on first read, with the screen as its data source and delegate.
    std::shared_ptr<UITableView> tableView();
    // The page of the running or last request: 1 after a pull-down, one
    // more after each pull-up, back to the last loaded page after a failure.
    qint64 nextPage() const { return paging_.nextPage(); }
    void setNextPage(qint64 page) { paging_.setNextPage(page); }
    // When the list last appeared; now on first read.
    QDateTime date();
    void setDate(const QDateTime& date) { date_ = date; }
    // The 900 s refresh on reappearance; on from viewDidLoad.
    bool isCache() const { return cache_; }
    void setCache(bool cache) { cache_ = cache; }

    // Plain for the base.
    virtual UITableViewStyle tableViewStyle() const { return UITableViewStyle::plain; }

    // ---- Life cycle.
    // The base's view, then the table pinned to its four edges.
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // ---- Refresh.
    void addPullRefrshEffect();
    void addPushRefrshEffect();
    // The header with its texts; it begins refreshing at once.
    virtual void addHeader();
    // The footer with its texts. A list may replace it.
    virtual void addFooter();
    // Adds the header when `pullRefresh`, then the footer when
    // `fooderPushRefresh`.
    void setHeaderPullRefresh(bool pullRefresh, bool fooderPushRefresh);
    // Ends the header, then the footer; harmless when neither refreshes.
    void endRefresh();
    // Hooks: load page 1 afresh; load `page` and append. Empty here.
    virtual void pullRefresh(qint64 page);
    virtual void pushRefresh(qint64 page);

    // ---- Paging.
    // Last when the count is below 1, or when count + size > size × pages
    // (less than one full page is missing to the total).
    static bool isLastPageCurrentCount(qint64 count, qint64 pageSize, qint64 pageCount);
    // Stores the rule's answer; also notes nextPage() as the last page loaded.
    void calculateIsLastPageCurrentCount(qint64 count, qint64 pageSize, qint64 pageCount);
    // After a failed load: nextPage() goes back to the last page loaded (0
    // before any), so the next pull-up asks the failed page again.
    void pageLoadFailed();
    // After a failed load: a list with no row to show says so on its
    // background (LoadFailedLine) until the next pull-down begins or rows
    // come by any load, so that a failure never reads as an empty list.
    void showLoadFailedIfEmpty();
    bool showsLoadFailed() const { return loadFailedLine_.isShown(); }
    // The page noted by the last calculateIsLastPageCurrentCount.
    qint64 lastLoadedPage() const { return paging_.lastLoadedPage(); }

    // ---- Data source and delegate defaults: no sections, so a plain base
    // shows an empty table.
    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    // Zero separator inset and margins, so separators run the full width.
    // Lists that override it call this first.
    Implemented willDisplayCell(UITableView& table, UITableViewCell& cell,
                                const IndexPath& indexPath) override;

protected:
    BaseTableViewController();

private:
    void headerDidBegin();
    void footerDidBegin();
    void setFooterTexts(const QString& pull, const QString& release, const QString& refreshing);

    QHash<QString, std::shared_ptr<UITableViewCell>> cacheOffScreenCell_;
    std::shared_ptr<UITableView> tableView_;
    LoadFailedLine loadFailedLine_;
    PageCounter paging_;
    QDateTime date_;
    bool cache_ = false;
};
