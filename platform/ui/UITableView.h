#pragma once
#include "platform/foundation/IndexPath.h"
#include "platform/ui/ReuseQueue.h"
#include "platform/ui/TableHeightCache.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITableViewStyle.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class UITableViewDataSource;
class UITableViewDelegate;
class UITableViewHeaderFooterView;
class UITableViewIndex;

enum class UITableViewCellSeparatorStyle { none, singleLine };
enum class UITableViewScrollPosition { none, top, middle, bottom };

// A vertical list of sections of rows on a scroll view.
//
// What is asked: reloadData asks the number of sections and rows and every
// header and footer height at once, and every row height unless an estimate
// is set (then each row's exact height is asked when it first comes into
// view and the content size is corrected). Cells, header and footer views are
// asked only for what is on screen, when the table lays out (or at once when
// a lookup needs them). Rows that leave the screen go back to the reuse queue
// of their identifier; dequeueReusableCell hands them out again as they are.
//
// Geometry: table header view, then (grouped, with no table header view) a
// 35 pt gap, then each section's header, rows and footer, then the table
// footer view. A plain table without a footer view draws filler separators
// below its last row; any footer view, even an empty one, hides them.
class UITableView : public UIScrollView {
public:
    static std::shared_ptr<UITableView> create(const CGRect& frame = CGRect(),
                                               UITableViewStyle style = UITableViewStyle::plain);
    ~UITableView() override;

    // Row height, header and footer heights left to the fitting size.
    static constexpr CGFloat automaticDimension = -1;
    static constexpr CGFloat groupedTopGap = 35;

    UITableViewStyle style() const { return style_; }

    std::shared_ptr<UITableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<UITableViewDataSource> dataSource);
    std::shared_ptr<UITableViewDelegate> tableDelegate() const { return delegate_.lock(); }
    // Also becomes the scroll view's delegate.
    void setTableDelegate(const std::shared_ptr<UITableViewDelegate>& delegate);

    // ---- Heights (defaults: 44; automatic headers/footers: grouped 10, plain
    // 0, or a title's 28; estimate 0 = none).
    CGFloat rowHeight() const { return rowHeight_; }
    void setRowHeight(CGFloat height);
    CGFloat estimatedRowHeight() const { return estimatedRowHeight_; }
    void setEstimatedRowHeight(CGFloat height);
    CGFloat sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(CGFloat height);
    CGFloat sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(CGFloat height);

    // ---- Table header and footer: their frame height is taken each time
    // one is set (set the same view again after changing its height).
    std::shared_ptr<UIView> tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(const std::shared_ptr<UIView>& view);
    std::shared_ptr<UIView> tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(const std::shared_ptr<UIView>& view);

    // ---- Reuse.
    using CellFactory = std::function<std::shared_ptr<UITableViewCell>(const QString& reuseIdentifier)>;
    using HeaderFooterFactory =
        std::function<std::shared_ptr<UITableViewHeaderFooterView>(const QString& reuseIdentifier)>;
    // A later registration for an identifier replaces the earlier one; a null
    // factory removes it.
    void registerCell(const QString& identifier, CellFactory factory);
    template <class Cell>
    void registerCellClass(const QString& identifier);
    // The first cell among the resource's top-level views.
    void registerCellNib(const QString& nibName, const QString& identifier);
    void registerHeaderFooter(const QString& identifier, HeaderFooterFactory factory);
    template <class View>
    void registerHeaderFooterClass(const QString& identifier);

    // A free cell of that identifier as it was left, else a new one when a
    // factory is registered, else none.
    std::shared_ptr<UITableViewCell> dequeueReusableCell(const QString& identifier);
    template <class Cell>
    std::shared_ptr<Cell> dequeueReusableCellAs(const QString& identifier);
    std::shared_ptr<UITableViewHeaderFooterView> dequeueReusableHeaderFooterView(const QString& identifier);
    // Free cells waiting in the queue of an identifier.
    int reusableCellCount(const QString& identifier) const;

    // ---- Content.
    // Asks everything again; visible cells go back to the reuse queues (so
    // the next layout gets them again, in row order) and cached heights are
    // cleared. With estimates, a row measured before keeps that height as its
    // estimate until it is measured again, so the content keeps its length
    // and what was in view stays there (a page appended at the end of a list
    // scrolled to it). A list at rest past the end of its new content comes
    // back to that end.
    void reloadData();
    // Rebuilds the rows (and for sections, headers and footers) without
    // animation; counts are asked again, the rest of the table keeps its cells.
    void reloadSections(const std::vector<qint64>& sections);
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    // The data source has changed already; the table asks the counts again and
    // shifts what it knows (cells, selection, cached heights). No animation.
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    void insertSections(const std::vector<qint64>& sections);
    void deleteSections(const std::vector<qint64>& sections);

    qint64 numberOfSections() const;
    qint64 numberOfRowsInSection(qint64 section) const;

    // ---- Lookups (they lay out first, so what they give is current).
    // The cell showing a row, or none when the row is not on screen.
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath);
    std::vector<std::shared_ptr<UITableViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleRows();
    std::optional<IndexPath> indexPathForCell(const UITableViewCell& cell) const;
    std::optional<IndexPath> indexPathForRowAtPoint(CGPoint point) const;  // content coordinates
    std::shared_ptr<UIView> headerViewForSection(qint64 section);
    std::shared_ptr<UIView> footerViewForSection(qint64 section);
    // In content coordinates; null rectangle when out of range.
    CGRect rectForRowAtIndexPath(const IndexPath& indexPath) const;
    CGRect rectForSection(qint64 section) const;
    CGRect rectForHeaderInSection(qint64 section) const;
    CGRect rectForFooterInSection(qint64 section) const;

    void scrollToRowAtIndexPath(const IndexPath& indexPath, UITableViewScrollPosition position,
                                bool animated);

    // ---- Selection (single).
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    // Programmatic: no delegate messages.
    void selectRowAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated,
                              UITableViewScrollPosition position);
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);

    // ---- Separators.
    UITableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(UITableViewCellSeparatorStyle style);
    UIColor separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const UIColor& color);
    UIEdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const UIEdgeInsets& insets);
    UIEdgeInsets layoutMargins() const { return layoutMargins_; }
    void setLayoutMargins(const UIEdgeInsets& margins);

    // ---- Section index.
    UIColor sectionIndexColor() const { return sectionIndexColor_; }
    void setSectionIndexColor(const UIColor& color);
    UIColor sectionIndexBackgroundColor() const { return sectionIndexBackgroundColor_; }
    void setSectionIndexBackgroundColor(const UIColor& color);
    // The index strip, when the data source gives titles (null otherwise).
    UITableViewIndex* sectionIndexView() const { return index_.get(); }
    // Scrolls so that the section's top (its header) is at the top of the
    // visible area, as a touch on the index does.
    void jumpToSection(qint64 section);
    void reloadSectionIndexTitles();

    // ---- Template-cell row heights. The template for an identifier is made
    // once by its registered factory, given the table's width, filled by
    // `configure` and measured: by sizeThatFits(width, 0) when the cell's
    // fitting mode is frame-based, else by the fitting size of its content
    // view at that width. The cached form keeps the height per index path
    // until reloadData, invalidateHeightCache or a change of width.
    using Configure = std::function<void(UITableViewCell&)>;
    CGFloat heightForCellWithIdentifier(const QString& identifier, const IndexPath& cacheKey,
                                        const Configure& configure);
    CGFloat heightForCellWithIdentifier(const QString& identifier, const Configure& configure);
    void invalidateHeightCache();
    void invalidateHeightCache(const IndexPath& indexPath);
    bool hasCachedHeight(const IndexPath& indexPath) const;
    // Frame-based measuring for the templates of an identifier.
    void setTemplateUsesFrameLayout(const QString& identifier, bool frameLayout);
    UITableViewCell* templateCell(const QString& identifier);

    // ---- Swipe buttons: at most one row is open.
    void hideSwipeButtons(bool animated, const UITableViewCell* except = nullptr);

    void layoutSubviews() override;
    void drawRect(QPainter& painter) override;
    void setBounds(const CGRect& bounds) override;
    void touchesBegan(const UITouches& touches, UIEvent* event) override;
    void touchesMoved(const UITouches& touches, UIEvent* event) override;
    void touchesEnded(const UITouches& touches, UIEvent* event) override;
    void touchesCancelled(const UITouches& touches, UIEvent* event) override;

protected:
    UITableView(const CGRect& frame, UITableViewStyle style);

private:
    friend class UITableViewCell;
    friend class UITableViewIndex;
    struct Section {
        qint64 rows = 0;
        CGFloat headerHeight = 0;
        CGFloat footerHeight = 0;
        std::vector<CGFloat> heights;  // per row
        std::vector<bool> exact;       // false while only estimated
        // The height is one the row was measured at, now or before a reload
        // (an estimate carried over), rather than a bare estimate.
        std::vector<bool> measured;
        CGFloat top = 0;               // content y of the header
        std::vector<CGFloat> rowTops;  // content y of each row
        CGFloat height() const;
        // The rows [first, last) that reach between content y top and bottom.
        void visibleRows(CGFloat top, CGFloat bottom, size_t& first, size_t& last) const;
    };
    struct Shown {
        IndexPath path;
        std::shared_ptr<UITableViewCell> cell;
    };
    struct ShownSupplement {
        qint64 section;
        bool header;
        std::shared_ptr<UIView> view;
    };
    // What should show between two content y: rows in order, and (section,
    // header?) pairs.
    struct Wanted {
        std::vector<IndexPath> rows;
        std::vector<std::pair<qint64, bool>> supplements;
    };

    void rebuildModel();
    void measureSection(qint64 section, Section& s);
    void askRowHeight(const IndexPath& path, Section& s, bool exactNeeded);
    void recomputeOffsets();
    // Lays out what is on screen, in four steps.
    void updateVisibleNow();
    void measureRowsComingIntoView(CGFloat top, CGFloat bottom);
    Wanted contentInView(CGFloat top, CGFloat bottom) const;
    void recycleWhatLeft(const Wanted& wanted);
    void showWhatCameIn(const Wanted& wanted, CGFloat width);
    void recycle(Shown& shown, bool tellDelegate);
    void recycleSupplement(ShownSupplement& s);
    void enqueue(const std::shared_ptr<UITableViewCell>& cell);
    std::shared_ptr<UITableViewCell> makeCell(const IndexPath& path);
    std::shared_ptr<UIView> makeSupplement(qint64 section, bool header);
    void configureCellForDisplay(UITableViewCell& cell, const IndexPath& path);
    CGFloat automaticRowHeight(const IndexPath& path);
    CGFloat contentTop() const;
    CGFloat sectionsHeight() const;
    void updateContentSize();
    void layoutTableHeaderFooter();
    void layoutIndex();
    CGFloat clampedOffsetY(CGFloat y) const;
    UITableViewCell* cellForTouch(const UITouch& touch) const;
    void userSelect(const IndexPath& path);
    void setNeedsReload();
    bool validPath(const IndexPath& path) const;
    CGFloat measureTemplate(UITableViewCell& cell, const Configure& configure);
    void indexTouched(qint64 index, const QString& title);
    static CGFloat hairline();

    UITableViewStyle style_;
    std::weak_ptr<UITableViewDataSource> dataSource_;
    std::weak_ptr<UITableViewDelegate> delegate_;
    CGFloat rowHeight_ = 44;
    CGFloat estimatedRowHeight_ = 0;
    CGFloat sectionHeaderHeight_ = automaticDimension;
    CGFloat sectionFooterHeight_ = automaticDimension;
    std::shared_ptr<UIView> tableHeaderView_;
    std::shared_ptr<UIView> tableFooterView_;
    CGFloat tableHeaderHeight_ = 0;
    CGFloat tableFooterHeight_ = 0;

    std::vector<Section> sections_;
    // During a reload: the heights rows were measured at before it, per
    // section and row (negative where none), taken as their estimates. A row
    // keeps that height through later reloads until it is measured again.
    std::vector<std::vector<CGFloat>> measuredBefore_;
    // False once the row height or the estimate changed: heights measured
    // before then say nothing about the rows now.
    bool heightsStillHold_ = true;
    bool needsReload_ = true;
    bool updating_ = false;
    std::vector<Shown> shown_;  // in index path order
    std::vector<ShownSupplement> supplements_;
    ReuseQueue<UITableViewCell> cells_;
    ReuseQueue<UITableViewHeaderFooterView> headerFooters_;

    std::optional<IndexPath> selected_;
    std::optional<IndexPath> touchedPath_;
    std::weak_ptr<UITableViewCell> touchedCell_;
    bool allowsSelection_ = true;

    UITableViewCellSeparatorStyle separatorStyle_ = UITableViewCellSeparatorStyle::singleLine;
    UIColor separatorColor_;
    UIEdgeInsets separatorInset_{0, 15, 0, 0};
    UIEdgeInsets layoutMargins_{8, 15, 8, 15};

    std::shared_ptr<UITableViewIndex> index_;
    UIColor sectionIndexColor_;
    UIColor sectionIndexBackgroundColor_;

    QHash<QString, std::shared_ptr<UITableViewCell>> templates_;
    QHash<QString, bool> templateFrameLayout_;
    TableHeightCache heightCache_;
};

template <class Cell>
void UITableView::registerCellClass(const QString& identifier) {
    registerCell(identifier, [](const QString& id) -> std::shared_ptr<UITableViewCell> {
        return Cell::create(UITableViewCellStyle::defaultStyle, id);
    });
}

template <class View>
void UITableView::registerHeaderFooterClass(const QString& identifier) {
    registerHeaderFooter(identifier, [](const QString& id) -> std::shared_ptr<UITableViewHeaderFooterView> {
        return View::create(id);
    });
}

template <class Cell>
std::shared_ptr<Cell> UITableView::dequeueReusableCellAs(const QString& identifier) {
    return std::dynamic_pointer_cast<Cell>(dequeueReusableCell(identifier));
}
