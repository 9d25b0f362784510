#pragma once
#include "platform/foundation/IndexPath.h"
#include "platform/ui/ReuseQueue.h"
#include "platform/ui/UICollectionViewLayoutAttributes.h"
#include "platform/ui/UIScrollView.h"

#include <QtCore/QHash>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class UICollectionReusableView;
class UICollectionViewCell;
class UICollectionViewDataSource;
class UICollectionViewDelegate;
class UICollectionViewLayout;

// Where scrollToItem puts the item: one vertical and/or one horizontal
// position; an axis given none scrolls just enough to show the item.
namespace UICollectionViewScrollPosition {
enum : unsigned {
    none = 0,
    top = 1 << 0,
    centeredVertically = 1 << 1,
    bottom = 1 << 2,
    left = 1 << 3,
    centeredHorizontally = 1 << 4,
    right = 1 << 5,
};
}

// Items in sections, placed by a layout object, on a scroll view.
//
// What is asked, and when: the counts (sections, then items per section) once
// after each reload or change, when the layout first needs them; everything
// the layout wants for its geometry (flow: every item's size) when it is
// prepared; cells and supplementary views only for elements whose frame
// meets the visible rectangle, at the layout pass (or at once when a lookup
// needs them). Elements that leave the rectangle go back to the reuse queue
// of their identifier. A supplementary view the data source does not give is
// simply not shown; the layout keeps its space.
//
// An element on screen gets its attributes again only when the layout gives
// it different ones, so a frame change made in willDisplay stays.
//
// Selection: a tap on a cell selects it (single selection by default; the
// previous item is deselected first). Cells learn it through setSelected,
// which shows nothing unless the cell says so. reloadData clears the
// selection; inserts, deletes and moves carry it along.
class UICollectionView : public UIScrollView {
public:
    static std::shared_ptr<UICollectionView> create(const CGRect& frame,
                                                    std::shared_ptr<UICollectionViewLayout> layout);
    ~UICollectionView() override;

    // ---- Layout. Setting one keeps the cells on screen and re-places them
    // (no animation); the layout is prepared again at the next pass.
    std::shared_ptr<UICollectionViewLayout> collectionViewLayout() const { return layout_; }
    void setCollectionViewLayout(std::shared_ptr<UICollectionViewLayout> layout, bool animated = false);

    std::shared_ptr<UICollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<UICollectionViewDataSource> dataSource);
    std::shared_ptr<UICollectionViewDelegate> collectionDelegate() const { return delegate_.lock(); }
    // Also becomes the scroll view's delegate (which may be replaced later).
    void setCollectionDelegate(const std::shared_ptr<UICollectionViewDelegate>& delegate);

    // Fills the bounds behind every element and does not scroll.
    std::shared_ptr<UIView> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<UIView> view);

    // ---- Reuse. A later registration of an identifier replaces the earlier.
    using CellFactory = std::function<std::shared_ptr<UICollectionViewCell>()>;
    using SupplementaryFactory = std::function<std::shared_ptr<UICollectionReusableView>()>;
    void registerCell(const QString& identifier, CellFactory factory);
    template <class Cell>
    void registerCellClass(const QString& identifier) {
        registerCell(identifier, [] { return Cell::create(); });
    }
    // The first cell among the resource's top-level views.
    void registerCellNib(const QString& nibName, const QString& identifier);
    void registerSupplementaryView(const QString& kind, const QString& identifier,
                                   SupplementaryFactory factory);
    template <class View>
    void registerSupplementaryViewClass(const QString& kind, const QString& identifier) {
        registerSupplementaryView(kind, identifier, [] { return View::create(); });
    }
    void registerSupplementaryViewNib(const QString& nibName, const QString& kind, const QString& identifier);

    // A free view of the identifier (prepareForReuse called), else a new one;
    // null, with a warning, when nothing is registered under it.
    std::shared_ptr<UICollectionViewCell> dequeueReusableCell(const QString& identifier,
                                                              const IndexPath& indexPath);
    template <class Cell>
    std::shared_ptr<Cell> dequeueReusableCellAs(const QString& identifier, const IndexPath& indexPath) {
        return std::dynamic_pointer_cast<Cell>(dequeueReusableCell(identifier, indexPath));
    }
    std::shared_ptr<UICollectionReusableView> dequeueReusableSupplementaryView(const QString& kind,
                                                                               const QString& identifier,
                                                                               const IndexPath& indexPath);
    template <class View>
    std::shared_ptr<View> dequeueReusableSupplementaryViewAs(const QString& kind, const QString& identifier,
                                                             const IndexPath& indexPath) {
        return std::dynamic_pointer_cast<View>(dequeueReusableSupplementaryView(kind, identifier, indexPath));
    }
    int reusableCellCount(const QString& identifier) const { return cells_.freeCount(identifier); }

    // ---- Content.
    // Asks everything again: cells and supplementary views on screen go back
    // to their queues and are asked for anew at the next pass.
    void reloadData();
    // The data source has changed already; counts are asked again, what the
    // view knows (cells, selection) moves along, no animation.
    void insertItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    void deleteItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    void moveItemAtIndexPath(const IndexPath& from, const IndexPath& to);
    void reloadItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    void insertSections(const std::vector<qint64>& sections);
    void deleteSections(const std::vector<qint64>& sections);
    void reloadSections(const std::vector<qint64>& sections);

    // The counts as last asked (asking when stale).
    qint64 numberOfSections();
    qint64 numberOfItemsInSection(qint64 section);

    // ---- Lookups (they lay out first, so what they give is current).
    // The cell showing an item, or none when the item is not on screen.
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(const IndexPath& indexPath);
    std::vector<std::shared_ptr<UICollectionViewCell>> visibleCells();  // in index-path order
    std::vector<IndexPath> indexPathsForVisibleItems();
    std::optional<IndexPath> indexPathForCell(const UICollectionViewCell& cell);
    // The item whose layout frame holds the point (content coordinates), the
    // front one when several do.
    std::optional<IndexPath> indexPathForItemAtPoint(CGPoint point);
    std::shared_ptr<UICollectionReusableView> supplementaryViewForElementKind(const QString& kind,
                                                                              const IndexPath& indexPath);
    std::vector<std::shared_ptr<UICollectionReusableView>> visibleSupplementaryViewsOfKind(
        const QString& kind);
    std::optional<UICollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        const IndexPath& indexPath);
    std::optional<UICollectionViewLayoutAttributes> layoutAttributesForSupplementaryElementOfKind(
        const QString& kind, const IndexPath& indexPath);

    // Out-of-range items are ignored. Positions respect the content inset and
    // the result stays within the scrollable range.
    void scrollToItemAtIndexPath(const IndexPath& indexPath, unsigned position, bool animated);

    // ---- Selection.
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows);
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows);
    std::vector<IndexPath> indexPathsForSelectedItems() const { return {selected_.begin(), selected_.end()}; }
    // Programmatic: no delegate messages. With single selection the previous
    // item is deselected.
    void selectItemAtIndexPath(const IndexPath& indexPath, bool animated, unsigned scrollPosition);
    void deselectItemAtIndexPath(const IndexPath& indexPath, bool animated);

    // ---- Overrides.
    void layoutSubviews() override;
    void setBounds(const CGRect& bounds) override;
    void touchesBegan(const UITouches& touches, UIEvent* event) override;
    void touchesMoved(const UITouches& touches, UIEvent* event) override;
    void touchesEnded(const UITouches& touches, UIEvent* event) override;
    void touchesCancelled(const UITouches& touches, UIEvent* event) override;

protected:
    UICollectionView(const CGRect& frame, std::shared_ptr<UICollectionViewLayout> layout);
    CGPoint targetContentOffset(CGPoint proposed, CGPoint velocity) override;

private:
    friend class UICollectionViewLayout;
    template <class View>
    struct Shown {
        std::shared_ptr<View> view;  // null: the data source gave none
        UICollectionViewLayoutAttributes attributes;
    };
    using SupplementaryKey = std::pair<QString, IndexPath>;

    void layoutDidInvalidate(UICollectionViewLayout& layout);
    void invalidate();
    void ensureCounts();
    void prepareLayoutIfNeeded();
    void layoutForLookup();
    void updateVisibleElements();
    void keepBackgroundBehind();
    void orderByZIndex();
    void recycleCell(const IndexPath& indexPath, Shown<UICollectionViewCell>& shown, bool tellDelegate);
    void recycleSupplementary(const QString& kind, Shown<UICollectionReusableView>& shown);
    void recycleAll();
    // Moves what the view knows through an index change; items mapped to
    // none are dropped (their cells recycled).
    void remap(const std::function<std::optional<IndexPath>(const IndexPath&)>& items,
               const std::function<std::optional<qint64>(qint64)>& sections);
    std::optional<IndexPath> itemForTouch(const UITouches& touches) const;
    void selectByTouch(const IndexPath& indexPath);
    void deselectByTouch(const IndexPath& indexPath);
    void setCellSelected(const IndexPath& indexPath, bool selected);

    std::shared_ptr<UICollectionViewLayout> layout_;
    std::weak_ptr<UICollectionViewDataSource> dataSource_;
    std::weak_ptr<UICollectionViewDelegate> delegate_;
    std::shared_ptr<UIView> backgroundView_;

    ReuseQueue<UICollectionViewCell> cells_;
    QHash<QString, ReuseQueue<UICollectionReusableView>> supplementaries_;  // by kind

    bool countsValid_ = false;
    std::vector<qint64> itemCounts_;
    bool layoutValid_ = false;
    bool inLayout_ = false;
    // Bumped by reloads and batch changes: a layout pass that sees it move
    // (a callback changed the data) stops and leaves the rest to the next.
    quint64 generation_ = 0;

    std::map<IndexPath, Shown<UICollectionViewCell>> shownCells_;
    std::map<SupplementaryKey, Shown<UICollectionReusableView>> shownSupplementaries_;

    std::set<IndexPath> selected_;
    bool allowsSelection_ = true;
    bool allowsMultipleSelection_ = false;
    std::optional<IndexPath> touchedItem_;
};
