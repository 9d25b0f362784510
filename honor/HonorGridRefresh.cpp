/*
 * Wires a pull-to-refresh header and footer onto a collection grid and turns each pull into a page
 * number for the screen's two page blocks. create stores the blocks, and install attaches the
 * header and footer callbacks to the grid, which is held weakly. Each callback steps the shared
 * PageCounter before it calls a block. Replies come back through takePage or pageFailed, which
 * update the same counter and the load-failed line. Every grid call goes through grid_ and is
 * skipped when it is empty, so install must come before beginRefreshing or any footer text change.
 */
#include "honor/HonorGridRefresh.h"

#include "api/replies/PageResult.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UICollectionView.h"
#include "shell/bases/BaseTableViewController.h"
#include "shell/bases/ListPaging.h"
#include "widgets/UIScrollViewPullwick.h"

namespace {
using GridPullwick = UIScrollViewPullwick;
}

std::shared_ptr<HonorGridRefresh> HonorGridRefresh::create(PageBlock pullRefresh, PageBlock pushRefresh) {
    auto refresh = std::shared_ptr<HonorGridRefresh>(new HonorGridRefresh());
    refresh->pullRefresh_ = std::move(pullRefresh);
    refresh->pushRefresh_ = std::move(pushRefresh);
    return refresh;
}

void HonorGridRefresh::install(const std::shared_ptr<UICollectionView>& grid) {
    grid_ = grid;
    if (!grid) return;
    // shared_from_this needs the object to be owned by a shared_ptr already, which create ensures;
    // the header and footer callbacks are wrapped by weakGuard around that reference instead of
    // holding this directly.
    GridPullwick::addHeaderWithCallback(*grid, weakGuard(shared_from_this(), [this] { headerDidBegin(); }));
    GridPullwick::setHeaderPullToRefreshText(*grid, BaseTableViewController::headerPullText());
    GridPullwick::setHeaderReleaseToRefreshText(*grid, BaseTableViewController::headerReleaseText());
    GridPullwick::setHeaderRefreshingText(*grid, BaseTableViewController::headerRefreshingText());
    GridPullwick::addFooterWithCallback(*grid, weakGuard(shared_from_this(), [this] { footerDidBegin(); }));
    setFooterTexts(BaseTableViewController::footerPullText(), BaseTableViewController::footerReleaseText(),
                   BaseTableViewController::footerRefreshingText());
}

void HonorGridRefresh::beginRefreshing() {
    if (auto grid = grid_.lock()) GridPullwick::headerBeginRefreshing(*grid);
}

void HonorGridRefresh::endRefresh() {
    auto grid = grid_.lock();
    if (!grid) return;
    GridPullwick::headerEndRefreshing(*grid);
    GridPullwick::footerEndRefreshing(*grid);
}

bool HonorGridRefresh::stopAtLastPage() {
    return list_paging::stopAtLastPage(*this, QStringLiteral("已到最后一页"));
}

void HonorGridRefresh::takePage(bool good, qint64 received, const std::shared_ptr<PageResult>& page) {
    // Any reply, good or refused, clears the load-failed line first, so an earlier failure message
    // does not stay over newly arrived items.
    loadFailedLine_.hide();
    if (good)
        paging_.pageLoaded(received, page ? page->size : 0, page ? page->count : 0);
    else
        paging_.pageLoadFailed();
}

void HonorGridRefresh::pageFailed() {
    list_paging::transportFailed(*this);
}

void HonorGridRefresh::showLoadFailedIfEmpty() {
    if (auto grid = grid_.lock()) loadFailedLine_.showIfEmpty(*grid);
}

void HonorGridRefresh::headerDidBegin() {
    // keep holds a strong reference until the handler returns, so the object outlives the block
    // call below even if that call releases other references to it.
    auto keep = shared_from_this();
    // The pull is dropped here when list_paging::waitsForTheOtherLoad reports the footer side for
    // this grid; with no grid the check is skipped and the page is asked.
    if (auto grid = grid_.lock(); grid && list_paging::waitsForTheOtherLoad(*grid, list_paging::Pull::down))
        return;
    loadFailedLine_.hide();
    const qint64 page = paging_.pullDown();
    if (pullRefresh_) pullRefresh_(page);
    // A fresh first page undoes the last-page texts of an earlier load.
    setFooterTexts(BaseTableViewController::footerPullText(), BaseTableViewController::footerReleaseText(),
                   BaseTableViewController::footerRefreshingText());
}

void HonorGridRefresh::footerDidBegin() {
    auto keep = shared_from_this();
    if (auto grid = grid_.lock(); grid && list_paging::waitsForTheOtherLoad(*grid, list_paging::Pull::up))
        return;
    // pullUp advances the counter and returns the page to ask; pushRefresh_ receives that number
    // and may itself stop at the last page.
    const qint64 page = paging_.pullUp();
    if (pushRefresh_) pushRefresh_(page);
    // The footer switches to the no-more-data texts only when the counter already marks the last
    // page; the done callback puts the same text in all three footer states, so every footer
    // position shows it.
    if (!paging_.isLastPage()) return;
    auto grid = grid_.lock();
    if (!grid) return;
    GridPullwick::footerEndRefreshingWithDoneCallback(*grid, weakGuard(keep, [this] {
        const QString done = BaseTableViewController::noMoreDataText();
        setFooterTexts(done, done, done);
    }));
}

void HonorGridRefresh::setFooterTexts(const QString& pull, const QString& release,
                                      const QString& refreshing) {
    auto grid = grid_.lock();
    if (!grid) return;
    GridPullwick::setFooterPullToRefreshText(*grid, pull);
    GridPullwick::setFooterReleaseToRefreshText(*grid, release);
    GridPullwick::setFooterRefreshingText(*grid, refreshing);
}
