/*
 * Drives a scrolling grid of reusable views. A layout object supplies attributes for the visible
 * rectangle, and each layout pass turns them into cells and supplementary views asked from the
 * data source. Views that leave go back into per-identifier queues. Item counts are cached until
 * reloadData or a batch update clears countsValid_, while layout validity is a separate flag
 * cleared by invalidate and by bounds changes the layout asks for. Insert, delete, move and reload
 * calls only remap the index paths of shown views and of the selection, bump generation_, and
 * leave the next layoutSubviews to fill the gaps. Selection is a set of index paths mirrored onto
 * whichever cells are shown.
 */
#include "platform/ui/UICollectionView.h"

#include "platform/foundation/Log.h"
#include "platform/ui/UICollectionReusableView.h"
#include "platform/ui/UICollectionViewCell.h"
#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UICollectionViewDelegate.h"
#include "platform/ui/UICollectionViewLayout.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITouch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Returns the first view of the requested type in the nib's load order. If none matches it warns
// and returns null.
template <class View>
std::shared_ptr<View> firstOfNib(const QString& nibName) {
    for (const auto& view : UINib::loadNibNamed(nibName)) {
        if (auto typed = std::dynamic_pointer_cast<View>(view)) return typed;
    }
    qCWarning(logUi) << "collection view: resource" << nibName << "holds no view of the registered kind";
    return nullptr;
}

// Where an index lands after the given sorted indices were inserted.
qint64 shiftedByInserts(qint64 index, const std::vector<qint64>& sortedInserted) {
    // The inserted positions are in the new numbering and must be ascending. Example: inserts
    // {1,3}, index 2: 1<=2 makes it 3, then 3<=3 makes it 4.
    for (qint64 ins : sortedInserted) {
        if (ins <= index) ++index;
    }
    return index;
}

// Where an index lands after the given indices were deleted; none when it was.
std::optional<qint64> shiftedByDeletes(qint64 index, const std::vector<qint64>& deleted) {
    // The deleted positions are in the old numbering. Example: deletes {0,4}: index 3 becomes 2,
    // and index 4 returns none.
    qint64 before = 0;
    for (qint64 d : deleted) {
        if (d == index) return std::nullopt;
        if (d < index) ++before;
    }
    return index - before;
}

std::vector<qint64> sortedUnique(std::vector<qint64> v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

}  // namespace

std::shared_ptr<UICollectionView> UICollectionView::create(const CGRect& frame,
                                                           std::shared_ptr<UICollectionViewLayout> layout) {
    return std::shared_ptr<UICollectionView>(new UICollectionView(frame, std::move(layout)));
}

UICollectionView::UICollectionView(const CGRect& frame, std::shared_ptr<UICollectionViewLayout> layout)
    : UIScrollView(frame) {
    // Goes through the setter so the layout's back-pointer gets set.
    setCollectionViewLayout(std::move(layout));
}

UICollectionView::~UICollectionView() {
    // Clears the back-pointer only if it still points here, since the layout may since serve
    // another view.
    if (layout_ && layout_->collectionView_ == this) layout_->collectionView_ = nullptr;
}

// ---- Layout object

void UICollectionView::setCollectionViewLayout(std::shared_ptr<UICollectionViewLayout> layout, bool) {
    if (layout == layout_) return;
    if (layout_ && layout_->collectionView_ == this) layout_->collectionView_ = nullptr;
    // Taking a layout that another view holds leaves that view with no layout and schedules its
    // relayout.
    if (layout && layout->collectionView_ && layout->collectionView_ != this) {
        // A layout serves one collection view: the other one is left without.
        UICollectionView* other = layout->collectionView_;
        other->layout_.reset();
        other->invalidate();
    }
    layout_ = std::move(layout);
    if (layout_) layout_->collectionView_ = this;
    invalidate();
}

void UICollectionView::layoutDidInvalidate(UICollectionViewLayout& layout) {
    // Calls from a layout that is no longer this view's are ignored.
    if (&layout == layout_.get()) invalidate();
}

void UICollectionView::invalidate() {
    // Drops only the layout; the cached counts stay valid.
    layoutValid_ = false;
    setNeedsLayout();
}

void UICollectionView::setDataSource(std::weak_ptr<UICollectionViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    // Reloads so that no views from the previous source stay on screen.
    reloadData();
}

void UICollectionView::setCollectionDelegate(const std::shared_ptr<UICollectionViewDelegate>& delegate) {
    delegate_ = delegate;
    // The same object also serves as the scroll view's delegate.
    setDelegate(std::weak_ptr<UIScrollViewDelegate>(delegate));
    // Flow layouts take sizes and spacings from the delegate.
    invalidate();
}

void UICollectionView::setBackgroundView(std::shared_ptr<UIView> view) {
    if (view == backgroundView_) return;
    if (backgroundView_ && backgroundView_->superview() == this) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_) {
        // Index 0 puts it behind the cells. keepBackgroundBehind restores this after each layout
        // pass.
        insertSubview(backgroundView_, 0);
        backgroundView_->setFrame(bounds());
    }
}

// ---- Reuse

void UICollectionView::registerCell(const QString& identifier, CellFactory factory) {
    cells_.registerFactory(identifier, std::move(factory));
}

void UICollectionView::registerCellNib(const QString& nibName, const QString& identifier) {
    registerCell(identifier, [nibName] { return firstOfNib<UICollectionViewCell>(nibName); });
}

void UICollectionView::registerSupplementaryView(const QString& kind, const QString& identifier,
                                                 SupplementaryFactory factory) {
    supplementaries_[kind].registerFactory(identifier, std::move(factory));
}

void UICollectionView::registerSupplementaryViewNib(const QString& nibName, const QString& kind,
                                                    const QString& identifier) {
    registerSupplementaryView(kind, identifier,
                              [nibName] { return firstOfNib<UICollectionReusableView>(nibName); });
}

std::shared_ptr<UICollectionViewCell> UICollectionView::dequeueReusableCell(const QString& identifier,
                                                                            const IndexPath&) {
    // A freshly made view gets its identifier once. A recycled one gets prepareForReuse instead.
    // Both warn and return null when the queue yields nothing.
    bool fresh = false;
    auto cell = cells_.take(identifier, &fresh);
    if (!cell) {
        qCWarning(logUi) << "collection view: no cell registered for" << identifier;
        return nullptr;
    }
    if (fresh) {
        cell->reuseIdentifier_ = identifier;
    } else {
        cell->prepareForReuse();
    }
    return cell;
}

std::shared_ptr<UICollectionReusableView> UICollectionView::dequeueReusableSupplementaryView(
    const QString& kind, const QString& identifier, const IndexPath&) {
    bool fresh = false;
    // An unknown kind creates an empty queue here.
    auto view = supplementaries_[kind].take(identifier, &fresh);
    if (!view) {
        qCWarning(logUi) << "collection view: no" << kind << "view registered for" << identifier;
        return nullptr;
    }
    if (fresh) {
        view->reuseIdentifier_ = identifier;
    } else {
        view->prepareForReuse();
    }
    return view;
}

// ---- Counts

void UICollectionView::ensureCounts() {
    if (countsValid_) return;
    // The flag is set before the data source is asked, so a nested count query returns what is
    // filled so far rather than asking again. No source gives zero sections. A missing section
    // count means 1, and negative counts become 0.
    countsValid_ = true;
    itemCounts_.clear();
    auto source = dataSource();
    if (!source) return;
    qint64 sections = source->numberOfSectionsInCollectionView(*this).value_or(1);
    sections = std::max<qint64>(0, sections);
    itemCounts_.reserve(std::size_t(sections));
    for (qint64 s = 0; s < sections; ++s) {
        itemCounts_.push_back(std::max<qint64>(0, source->numberOfItemsInSection(*this, s)));
    }
}

qint64 UICollectionView::numberOfSections() {
    ensureCounts();
    return qint64(itemCounts_.size());
}

qint64 UICollectionView::numberOfItemsInSection(qint64 section) {
    ensureCounts();
    // Out-of-range sections report 0 items.
    if (section < 0 || section >= qint64(itemCounts_.size())) return 0;
    return itemCounts_[std::size_t(section)];
}

// ---- Layout pass

void UICollectionView::prepareLayoutIfNeeded() {
    // Counts come first so the layout's prepareLayout sees the current counts. The content size is
    // taken after preparing.
    ensureCounts();
    if (layoutValid_ || !layout_) return;
    layoutValid_ = true;
    auto layout = layout_;  // the layout may be switched from inside
    layout->preparing_ = true;
    layout->prepareLayout();
    layout->preparing_ = false;
    setContentSize(layout->collectionViewContentSize());
}

void UICollectionView::layoutForLookup() {
    // Inside a layout pass, lookups from callbacks read the current state instead of starting a
    // nested layout.
    if (!inLayout_) layoutIfNeeded();
}

void UICollectionView::setBounds(const CGRect& b) {
    if (b == bounds()) return;
    // Every bounds change, including scrolling, schedules a pass to update the visible elements.
    // The layout is recomputed only when the layout object asks for it.
    if (layout_ && layoutValid_ && layout_->shouldInvalidateLayoutForBoundsChange(b)) layoutValid_ = false;
    setNeedsLayout();
    UIScrollView::setBounds(b);
}

void UICollectionView::layoutSubviews() {
    // Holds a strong reference so the view survives a callback that drops the last outside one.
    auto self = sharedView();
    inLayout_ = true;
    UIScrollView::layoutSubviews();
    prepareLayoutIfNeeded();
    updateVisibleElements();
    orderByZIndex();
    keepBackgroundBehind();
    inLayout_ = false;
}

void UICollectionView::keepBackgroundBehind() {
    if (!backgroundView_) return;
    // Puts the background back at the bottom if it was removed or moved up. Its frame follows the
    // bounds, so it stays in view while scrolling.
    if (backgroundView_->superview() != this) {
        insertSubview(backgroundView_, 0);
    } else if (subviews().front() != backgroundView_) {
        sendSubviewToBack(backgroundView_.get());
    }
    backgroundView_->setFrame(bounds());
}

void UICollectionView::updateVisibleElements() {
    std::vector<UICollectionViewLayoutAttributes> attributes;
    // The bounds are the visible rectangle in content coordinates.
    if (layout_) attributes = layout_->layoutAttributesForElementsInRect(bounds());

    // What stays, what leaves: leaving views go back to their queues first so
    // the data source can have them again for the newcomers.
    std::set<IndexPath> wantedCells;
    std::set<SupplementaryKey> wantedSupplementaries;
    for (const auto& a : attributes) {
        if (a.isCell()) {
            // Cell attributes for index paths beyond the cached counts are ignored, so stale
            // layout data after deletes makes no cells.
            if (a.indexPath.section() < qint64(itemCounts_.size()) && a.indexPath.section() >= 0 &&
                a.indexPath.item() >= 0 &&
                a.indexPath.item() < itemCounts_[std::size_t(a.indexPath.section())]) {
                wantedCells.insert(a.indexPath);
            }
        } else if (a.indexPath.section() >= 0 && a.indexPath.section() < qint64(itemCounts_.size())) {
            wantedSupplementaries.insert({a.representedElementKind, a.indexPath});
        }
    }
    // Leaving cells are recycled before any new ones are asked for, so the data source can dequeue
    // them again in this same pass.
    for (auto it = shownCells_.begin(); it != shownCells_.end();) {
        if (wantedCells.count(it->first)) {
            ++it;
            continue;
        }
        auto shown = std::move(it->second);
        const IndexPath ip = it->first;
        it = shownCells_.erase(it);
        recycleCell(ip, shown, true);
    }
    for (auto it = shownSupplementaries_.begin(); it != shownSupplementaries_.end();) {
        if (wantedSupplementaries.count(it->first)) {
            ++it;
            continue;
        }
        auto shown = std::move(it->second);
        const QString kind = it->first.first;
        it = shownSupplementaries_.erase(it);
        recycleSupplementary(kind, shown);
    }

    auto source = dataSource();
    const quint64 generation = generation_;
    for (const auto& a : attributes) {
        // A callback that reloads or edits content bumps generation_ and ends this pass. The
        // invalidation it made schedules a fresh one.
        if (generation != generation_) return;
        if (a.isCell()) {
            if (!wantedCells.count(a.indexPath)) continue;
            auto found = shownCells_.find(a.indexPath);
            if (found != shownCells_.end()) {
                // Attributes are reapplied only when they changed.
                if (!(found->second.attributes == a)) {
                    found->second.attributes = a;
                    found->second.view->applyLayoutAttributes(a);
                }
                continue;
            }
            std::shared_ptr<UICollectionViewCell> cell;
            if (source) cell = source->cellForItemAtIndexPath(*this, a.indexPath);
            // A blank cell stands in when the source gives none, so the position still gets a
            // view.
            if (!cell) {
                qCWarning(logUi) << "collection view: the data source gave no cell for" << a.indexPath;
                cell = UICollectionViewCell::create();
            }
            cell->applyLayoutAttributes(a);
            // Cells take their selected look from selected_ each time they are shown.
            cell->setSelected(selected_.count(a.indexPath) > 0);
            if (cell->superview() != this) addSubview(cell);
            shownCells_[a.indexPath] = Shown<UICollectionViewCell>{cell, a};
            if (auto d = collectionDelegate()) d->willDisplayCell(*this, *cell, a.indexPath);
        } else {
            const SupplementaryKey key{a.representedElementKind, a.indexPath};
            if (!wantedSupplementaries.count(key)) continue;
            auto found = shownSupplementaries_.find(key);
            if (found != shownSupplementaries_.end()) {
                if (!(found->second.attributes == a)) {
                    found->second.attributes = a;
                    if (found->second.view) found->second.view->applyLayoutAttributes(a);
                }
                continue;
            }
            std::shared_ptr<UICollectionReusableView> view;
            if (source) {
                view = source->viewForSupplementaryElementOfKind(*this, a.representedElementKind, a.indexPath)
                           .value_or(nullptr);
            }
            // A null view is still recorded, so later passes skip asking again while the element
            // stays visible.
            shownSupplementaries_[key] = Shown<UICollectionReusableView>{view, a};
            if (!view) continue;
            view->applyLayoutAttributes(a);
            if (view->superview() != this) addSubview(view);
            if (auto d = collectionDelegate()) {
                d->willDisplaySupplementaryView(*this, *view, a.representedElementKind, a.indexPath);
            }
        }
    }
}

// zOf maps each shown element view to its zIndex. The subviews are sorted when those z values
// never decrease in subview order.
void UICollectionView::orderByZIndex() {
    // Only when the elements on screen are out of z order (rare: most layouts
    // leave every zIndex at 0).
    std::vector<std::pair<int, UIView*>> order;  // by position among the subviews
    std::map<const UIView*, int> zOf;
    for (const auto& [ip, shown] : shownCells_) zOf[shown.view.get()] = shown.attributes.zIndex;
    for (const auto& [key, shown] : shownSupplementaries_) {
        if (shown.view) zOf[shown.view.get()] = shown.attributes.zIndex;
    }
    bool sorted = true;
    int last = std::numeric_limits<int>::min();
    for (const auto& sub : subviews()) {
        auto it = zOf.find(sub.get());
        if (it == zOf.end()) continue;
        order.push_back({it->second, sub.get()});
        if (it->second < last) sorted = false;
        last = std::max(last, it->second);
    }
    if (sorted) return;
    // The stable sort keeps the current order among equal z values. Bringing each view to the
    // front in ascending z leaves the highest on top, and every other subview stays below the
    // elements. Example: z values [0,2,1] are brought front as 0, 1, 2.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [z, view] : order) bringSubviewToFront(view);
}

void UICollectionView::recycleCell(const IndexPath& indexPath, Shown<UICollectionViewCell>& shown,
                                   bool tellDelegate) {
    auto cell = shown.view;
    if (!cell) return;
    if (cell->superview() == this) cell->removeFromSuperview();
    if (tellDelegate) {
        if (auto d = collectionDelegate()) d->didEndDisplayingCell(*this, *cell, indexPath);
    }
    if (!cell->reuseIdentifier().isEmpty()) cells_.put(cell->reuseIdentifier(), cell);
}

void UICollectionView::recycleSupplementary(const QString& kind, Shown<UICollectionReusableView>& shown) {
    auto view = shown.view;
    if (!view) return;
    if (view->superview() == this) view->removeFromSuperview();
    if (!view->reuseIdentifier().isEmpty()) supplementaries_[kind].put(view->reuseIdentifier(), view);
}

void UICollectionView::recycleAll() {
    // The maps are moved out first, so callbacks during recycling see no shown elements. The clear
    // makes sure the moved-from maps are empty.
    auto cells = std::move(shownCells_);
    auto supplementaries = std::move(shownSupplementaries_);
    shownCells_.clear();
    shownSupplementaries_.clear();
    for (auto& [ip, shown] : cells) recycleCell(ip, shown, true);
    for (auto& [key, shown] : supplementaries) recycleSupplementary(key.first, shown);
}

// ---- Content changes

void UICollectionView::reloadData() {
    // Besides the views, reloadData drops the selection and any pending tap.
    auto self = sharedView();
    ++generation_;
    countsValid_ = false;
    selected_.clear();
    touchedItem_.reset();
    recycleAll();
    invalidate();
}

// The items function maps each old index path to its new one, or to none for removed items. The
// sections function does the same for supplementary sections. Shown views move to their new keys
// and stay on screen for the next pass to reposition, and the selection is remapped with them.
void UICollectionView::remap(const std::function<std::optional<IndexPath>(const IndexPath&)>& items,
                             const std::function<std::optional<qint64>(qint64)>& sections) {
    auto self = sharedView();
    ++generation_;
    countsValid_ = false;
    std::map<IndexPath, Shown<UICollectionViewCell>> cells;
    for (auto& [ip, shown] : shownCells_) {
        if (auto to = items(ip)) {
            cells[*to] = std::move(shown);
        } else {
            recycleCell(ip, shown, true);
        }
    }
    shownCells_ = std::move(cells);
    std::map<SupplementaryKey, Shown<UICollectionReusableView>> supplementaries;
    for (auto& [key, shown] : shownSupplementaries_) {
        if (auto to = sections(key.second.section())) {
            supplementaries[{key.first, IndexPath(*to, key.second.item())}] = std::move(shown);
        } else {
            recycleSupplementary(key.first, shown);
        }
    }
    shownSupplementaries_ = std::move(supplementaries);
    std::set<IndexPath> selected;
    for (const auto& ip : selected_) {
        if (auto to = items(ip)) selected.insert(*to);
    }
    selected_ = std::move(selected);
    touchedItem_.reset();
    invalidate();
}

void UICollectionView::insertItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths) {
    // Each section's inserted items are sorted and deduplicated. Sections without inserts keep
    // their paths. Example: inserting (0,1) moves shown (0,1) to (0,2).
    QHash<qint64, std::vector<qint64>> bySection;
    for (const auto& ip : indexPaths) bySection[ip.section()].push_back(ip.item());
    for (auto& v : bySection) v = sortedUnique(v);
    remap(
        [&](const IndexPath& ip) -> std::optional<IndexPath> {
            auto it = bySection.constFind(ip.section());
            if (it == bySection.constEnd()) return ip;
            return IndexPath(ip.section(), shiftedByInserts(ip.item(), *it));
        },
        [](qint64 s) -> std::optional<qint64> { return s; });
}

void UICollectionView::deleteItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths) {
    QHash<qint64, std::vector<qint64>> bySection;
    for (const auto& ip : indexPaths) bySection[ip.section()].push_back(ip.item());
    // A deleted item's cell is recycled, and later items in its section move down.
    remap(
        [&](const IndexPath& ip) -> std::optional<IndexPath> {
            auto it = bySection.constFind(ip.section());
            if (it == bySection.constEnd()) return ip;
            auto item = shiftedByDeletes(ip.item(), *it);
            if (!item) return std::nullopt;
            return IndexPath(ip.section(), *item);
        },
        [](qint64 s) -> std::optional<qint64> { return s; });
}

// Example: moving (0,1) to (0,3) sends (0,2) to (0,1) and (0,3) to (0,2), while (0,4) drops to 3
// and back up to (0,4). Across sections, moving (0,1) to (1,0) sends (1,0) to (1,1).
void UICollectionView::moveItemAtIndexPath(const IndexPath& from, const IndexPath& to) {
    remap(
        [&](const IndexPath& ip) -> std::optional<IndexPath> {
            if (ip == from) return to;
            IndexPath p = ip;
            if (p.section() == from.section() && p.item() > from.item())
                p = IndexPath(p.section(), p.item() - 1);
            if (p.section() == to.section() && p.item() >= to.item())
                p = IndexPath(p.section(), p.item() + 1);
            return p;
        },
        [](qint64 s) -> std::optional<qint64> { return s; });
}

void UICollectionView::reloadItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths) {
    // The items are asked again; their selection stays.
    auto self = sharedView();
    // The counts stay cached. The cells are recycled so the next pass asks the data source for
    // them again.
    ++generation_;
    for (const auto& ip : indexPaths) {
        auto it = shownCells_.find(ip);
        if (it == shownCells_.end()) continue;
        auto shown = std::move(it->second);
        shownCells_.erase(it);
        recycleCell(ip, shown, true);
    }
    invalidate();
}

void UICollectionView::insertSections(const std::vector<qint64>& sections) {
    const auto inserted = sortedUnique(sections);
    // The insert mapping always returns a value, so the dereference below always holds one.
    // Example: inserting section 1 moves section 1 to 2.
    auto map = [inserted](qint64 s) -> std::optional<qint64> { return shiftedByInserts(s, inserted); };
    remap(
        [map](const IndexPath& ip) -> std::optional<IndexPath> {
            return IndexPath(*map(ip.section()), ip.item());
        },
        map);
}

void UICollectionView::deleteSections(const std::vector<qint64>& sections) {
    const auto deleted = sortedUnique(sections);
    auto map = [deleted](qint64 s) { return shiftedByDeletes(s, deleted); };
    remap(
        [map](const IndexPath& ip) -> std::optional<IndexPath> {
            auto s = map(ip.section());
            if (!s) return std::nullopt;
            return IndexPath(*s, ip.item());
        },
        map);
}

void UICollectionView::reloadSections(const std::vector<qint64>& sections) {
    const std::set<qint64> reload(sections.begin(), sections.end());
    // Everything of those sections is asked again; the selection there goes.
    remap(
        [&](const IndexPath& ip) -> std::optional<IndexPath> {
            // Returning none recycles those sections' cells and supplementary views and drops
            // their selection.
            if (reload.count(ip.section())) return std::nullopt;
            return ip;
        },
        [&](qint64 s) -> std::optional<qint64> {
            if (reload.count(s)) return std::nullopt;
            return s;
        });
}

// ---- Lookups

std::shared_ptr<UICollectionViewCell> UICollectionView::cellForItemAtIndexPath(const IndexPath& indexPath) {
    layoutForLookup();
    auto it = shownCells_.find(indexPath);
    return it == shownCells_.end() ? nullptr : it->second.view;
}

std::vector<std::shared_ptr<UICollectionViewCell>> UICollectionView::visibleCells() {
    layoutForLookup();
    std::vector<std::shared_ptr<UICollectionViewCell>> result;
    for (const auto& [ip, shown] : shownCells_) result.push_back(shown.view);
    return result;
}

std::vector<IndexPath> UICollectionView::indexPathsForVisibleItems() {
    layoutForLookup();
    std::vector<IndexPath> result;
    for (const auto& [ip, shown] : shownCells_) result.push_back(ip);
    return result;
}

std::optional<IndexPath> UICollectionView::indexPathForCell(const UICollectionViewCell& cell) {
    layoutForLookup();
    // Linear search over the shown cells only; a cell not on screen gives none.
    for (const auto& [ip, shown] : shownCells_) {
        if (shown.view.get() == &cell) return ip;
    }
    return std::nullopt;
}

std::optional<IndexPath> UICollectionView::indexPathForItemAtPoint(CGPoint point) {
    // Prepares the layout without a full pass and asks for a 1x1 rectangle around the point.
    // Hidden items are skipped, the highest zIndex wins, and on a tie the later attribute wins.
    if (!inLayout_) prepareLayoutIfNeeded();
    if (!layout_) return std::nullopt;
    std::optional<UICollectionViewLayoutAttributes> best;
    for (const auto& a :
         layout_->layoutAttributesForElementsInRect(CGRect(point.x - 0.5, point.y - 0.5, 1, 1))) {
        if (!a.isCell() || a.hidden || !a.frame.contains(point)) continue;
        if (!best || a.zIndex >= best->zIndex) best = a;
    }
    if (!best) return std::nullopt;
    return best->indexPath;
}

std::shared_ptr<UICollectionReusableView> UICollectionView::supplementaryViewForElementKind(
    const QString& kind, const IndexPath& indexPath) {
    layoutForLookup();
    auto it = shownSupplementaries_.find({kind, indexPath});
    return it == shownSupplementaries_.end() ? nullptr : it->second.view;
}

std::vector<std::shared_ptr<UICollectionReusableView>> UICollectionView::visibleSupplementaryViewsOfKind(
    const QString& kind) {
    layoutForLookup();
    std::vector<std::shared_ptr<UICollectionReusableView>> result;
    for (const auto& [key, shown] : shownSupplementaries_) {
        if (key.first == kind && shown.view) result.push_back(shown.view);
    }
    return result;
}

std::optional<UICollectionViewLayoutAttributes> UICollectionView::layoutAttributesForItemAtIndexPath(
    const IndexPath& indexPath) {
    // Reads from the layout, not from shown views, so items off screen are found too.
    if (!inLayout_) prepareLayoutIfNeeded();
    if (!layout_) return std::nullopt;
    return layout_->layoutAttributesForItemAtIndexPath(indexPath);
}

std::optional<UICollectionViewLayoutAttributes>
UICollectionView::layoutAttributesForSupplementaryElementOfKind(const QString& kind,
                                                                const IndexPath& indexPath) {
    if (!inLayout_) prepareLayoutIfNeeded();
    if (!layout_) return std::nullopt;
    return layout_->layoutAttributesForSupplementaryViewOfKind(kind, indexPath);
}

// ---- Scrolling

void UICollectionView::scrollToItemAtIndexPath(const IndexPath& indexPath, unsigned position, bool animated) {
    // Example: height 400, no insets, offset 0, item from y 1000 to 1100. With no flag, the first
    // test (1000<0) fails and the second (1100>400) gives 1100-400=700, bringing the item to the
    // bottom edge. Centred gives 1050-200=850. Start wins over centre, and centre over end, when
    // several flags are set. The result is then clamped to the scrollable range.
    auto attributes = layoutAttributesForItemAtIndexPath(indexPath);
    if (!attributes) {
        qCDebug(logUi) << "collection view: scroll to a missing item" << indexPath;
        return;
    }
    namespace P = UICollectionViewScrollPosition;
    const CGRect f = attributes->frame.standardized();
    const CGSize size = bounds().size;
    const UIEdgeInsets in = contentInset();
    CGPoint target = contentOffset();
    // One axis: the item's start and end, the visible length less the insets.
    auto axis = [](CGFloat now, CGFloat lo, CGFloat hi, CGFloat length, CGFloat before, CGFloat after,
                   bool start, bool centre, bool end) {
        const CGFloat visible = length - before - after;
        if (start) return lo - before;
        if (centre) return (lo + hi) / 2 - visible / 2 - before;
        if (end) return hi - length + after;
        if (lo < now + before) return lo - before;
        if (hi > now + length - after) return hi - length + after;
        return now;
    };
    target.y = axis(target.y, f.minY(), f.maxY(), size.height, in.top, in.bottom, position & P::top,
                    position & P::centeredVertically, position & P::bottom);
    target.x = axis(target.x, f.minX(), f.maxX(), size.width, in.left, in.right, position & P::left,
                    position & P::centeredHorizontally, position & P::right);
    const CGPoint lo = minContentOffset();
    const CGPoint hi = maxContentOffset();
    target = CGPoint(std::clamp(target.x, lo.x, hi.x), std::clamp(target.y, lo.y, hi.y));
    setContentOffset(target, animated);
}

CGPoint UICollectionView::targetContentOffset(CGPoint proposed, CGPoint velocity) {
    if (!layout_) return proposed;
    // Prepares first so a snapping layout works from current attributes.
    prepareLayoutIfNeeded();
    // The layout speaks in points per millisecond.
    return layout_->targetContentOffsetForProposedContentOffset(
        proposed, CGPoint(velocity.x / 1000, velocity.y / 1000));
}

// ---- Selection

void UICollectionView::setAllowsSelection(bool allows) {
    allowsSelection_ = allows;
    // Clears the cells' look and the set without telling the delegate.
    if (!allows) {
        for (const auto& ip : indexPathsForSelectedItems()) setCellSelected(ip, false);
        selected_.clear();
    }
}

void UICollectionView::setAllowsMultipleSelection(bool allows) {
    allowsMultipleSelection_ = allows;
    if (!allows && selected_.size() > 1) {
        // Keeps the greatest index path in the set's order; the delegate is not told.
        const IndexPath keep = *selected_.rbegin();
        for (const auto& ip : indexPathsForSelectedItems()) {
            if (ip != keep) setCellSelected(ip, false);
        }
        selected_ = {keep};
    }
}

void UICollectionView::setCellSelected(const IndexPath& indexPath, bool selected) {
    // Only shown cells change. Others get their look from selected_ when they are displayed.
    auto it = shownCells_.find(indexPath);
    if (it != shownCells_.end() && it->second.view) it->second.view->setSelected(selected);
}

void UICollectionView::selectItemAtIndexPath(const IndexPath& indexPath, bool animated,
                                             unsigned scrollPosition) {
    // Programmatic selection calls no delegate and ignores index paths outside the counts, loading
    // the counts if needed.
    if (!allowsSelection_) return;
    if (indexPath.section() < 0 || indexPath.item() < 0 ||
        indexPath.item() >= numberOfItemsInSection(indexPath.section())) {
        return;
    }
    if (!allowsMultipleSelection_) {
        for (const auto& ip : indexPathsForSelectedItems()) {
            if (ip != indexPath) setCellSelected(ip, false);
        }
        selected_.clear();
    }
    selected_.insert(indexPath);
    setCellSelected(indexPath, true);
    if (scrollPosition != UICollectionViewScrollPosition::none)
        scrollToItemAtIndexPath(indexPath, scrollPosition, animated);
}

void UICollectionView::deselectItemAtIndexPath(const IndexPath& indexPath, bool) {
    if (!selected_.erase(indexPath)) return;
    setCellSelected(indexPath, false);
}

void UICollectionView::selectByTouch(const IndexPath& indexPath) {
    auto self = sharedView();
    auto d = collectionDelegate();
    // With multiple selection, tapping a selected item deselects it. Otherwise the delegate may
    // refuse, and missing an answer means yes.
    if (allowsMultipleSelection_ && selected_.count(indexPath)) {
        deselectByTouch(indexPath);
        return;
    }
    if (d && !d->shouldSelectItemAtIndexPath(*this, indexPath).value_or(true)) return;
    if (!allowsMultipleSelection_) {
        for (const auto& ip : indexPathsForSelectedItems()) {
            // Each other selection is dropped through deselectByTouch, so the delegate hears of
            // each one.
            if (ip != indexPath) deselectByTouch(ip);
        }
    }
    selected_.insert(indexPath);
    setCellSelected(indexPath, true);
    if (d) d->didSelectItemAtIndexPath(*this, indexPath);
}

void UICollectionView::deselectByTouch(const IndexPath& indexPath) {
    if (!selected_.erase(indexPath)) return;
    setCellSelected(indexPath, false);
    if (auto d = collectionDelegate()) d->didDeselectItemAtIndexPath(*this, indexPath);
}

// ---- Touches: a tap that starts and ends on the same cell selects it (a
// drag cancels the touch through the scroll view's pan).

std::optional<IndexPath> UICollectionView::itemForTouch(const UITouches& touches) const {
    if (touches.empty()) return std::nullopt;
    auto hit = touches.front()->view();
    // Walks up from the touched view to this view's direct child and matches it against the shown
    // cells. Touches on the background or a supplementary view give none.
    for (UIView* v = hit.get(); v && v != this; v = v->superview()) {
        if (v->superview() != this) continue;
        for (const auto& [ip, shown] : shownCells_) {
            if (shown.view.get() == v) return ip;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

void UICollectionView::touchesBegan(const UITouches& touches, UIEvent*) {
    // Highlights the touched cell only when selection is allowed.
    touchedItem_ = allowsSelection_ ? itemForTouch(touches) : std::nullopt;
    if (touchedItem_) {
        auto it = shownCells_.find(*touchedItem_);
        if (it != shownCells_.end() && it->second.view) it->second.view->setHighlighted(true);
    }
}

void UICollectionView::touchesMoved(const UITouches&, UIEvent*) {}

void UICollectionView::touchesEnded(const UITouches& touches, UIEvent*) {
    auto self = sharedView();
    // The pending item is cleared before any callback. The cell must still be shown, and the touch
    // must end inside its bounds, for a selection to happen.
    const auto item = touchedItem_;
    touchedItem_.reset();
    if (!item) return;
    auto it = shownCells_.find(*item);
    if (it == shownCells_.end() || !it->second.view) return;
    auto cell = it->second.view;
    cell->setHighlighted(false);
    const CGPoint p = touches.front()->locationInView(cell.get());
    if (!cell->pointInside(p, nullptr)) return;
    selectByTouch(*item);
}

void UICollectionView::touchesCancelled(const UITouches&, UIEvent*) {
    // Un-highlights the touched cell and forgets the tap, so nothing gets selected.
    if (touchedItem_) {
        auto it = shownCells_.find(*touchedItem_);
        if (it != shownCells_.end() && it->second.view) it->second.view->setHighlighted(false);
    }
    touchedItem_.reset();
}
