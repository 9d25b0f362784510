#pragma once
#include "shell/bases/PageCounter.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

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

private:
    HonorGridRefresh() = default;
    void headerDidBegin();
    void footerDidBegin();
    void setFooterTexts(const QString& pull, const QString& release, const QString& refreshing);

    std::weak_ptr<UICollectionView> grid_;
    PageBlock pullRefresh_;
    PageBlock pushRefresh_;
    PageCounter paging_;
};
