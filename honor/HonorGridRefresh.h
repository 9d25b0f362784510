#pragma once
#include "platform/foundation/WeakGuard.h"
#include "shell/bases/PageCounter.h"
#include "widgets/LoadFailedLine.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class PageResult;
class UICollectionView;

// Pull-down and pull-up on an honors grid, with the list texts and the
// paging counter: a pull-down asks page 1 and restores the pull-up texts, a
// pull-up asks the next page, and once the last page is known the footer
// ends done with "没有更多数据了". The screen loads the page it is given.
class HonorGridRefresh : public std::enable_shared_from_this<HonorGridRefresh> {
public:
    using PageBlock = std::function<void(qint64 page)>;

    // The blocks should hold their screen weakly.
    static std::shared_ptr<HonorGridRefresh> create(PageBlock pullRefresh, PageBlock pushRefresh);
    // The pages load through `screen`'s pullRefresh and pushRefresh while it lives.
    template <class Screen>
    static std::shared_ptr<HonorGridRefresh> forScreen(const std::shared_ptr<Screen>& screen) {
        Screen* loader = screen.get();
        return create(weakGuard(screen, [loader](qint64 page) { loader->pullRefresh(page); }),
                      weakGuard(screen, [loader](qint64 page) { loader->pushRefresh(page); }));
    }
    // Header and footer on the grid, which is held weakly.
    void install(const std::shared_ptr<UICollectionView>& grid);

    PageCounter& paging() { return paging_; }
    const PageCounter& paging() const { return paging_; }
    bool isLastPage() const { return paging_.isLastPage(); }

    // The header starts: the first page loads at once.
    void beginRefreshing();
    void endRefresh();
    // A pull-up past the last page: the toast and the end. True when nothing must load.
    bool stopAtLastPage();
    // A page's reply: a good one counts `received` records so far against its
    // page block; a refused one steps back so the next pull-up asks it again.
    void takePage(bool good, qint64 received, const std::shared_ptr<PageResult>& page);
    // No reply at all: the same step back, and the refresh ends; a grid
    // with nothing to show says the load failed.
    void pageFailed();
    // The step back alone (see list_paging::loadFailed).
    void pageLoadFailed() { paging_.pageLoadFailed(); }
    // After a failed load: a grid with no item says so (LoadFailedLine)
    // until the next pull-down begins, a page comes or items show.
    void showLoadFailedIfEmpty();

private:
    HonorGridRefresh() = default;
    void headerDidBegin();
    void footerDidBegin();
    void setFooterTexts(const QString& pull, const QString& release, const QString& refreshing);

    std::weak_ptr<UICollectionView> grid_;
    PageBlock pullRefresh_;
    PageBlock pushRefresh_;
    PageCounter paging_;
    LoadFailedLine loadFailedLine_;
};
