/*
 * Implements a vertically scrolling table. It keeps a height model per section and, as subviews,
 * only the cells, headers and footers that meet the bounds. rebuildModel runs lazily while
 * needsReload_ is set; it fills each Section with row counts, estimated or exact heights, and row
 * tops, and const queries reach it through const_cast. Each layout pass in updateVisibleNow
 * measures rows entering view, works out what is wanted, sends what left to per-identifier reuse
 * queues and adds what came in. Scrolling, section jumps and filler separators all read the same
 * row offsets.
 */
#include "platform/ui/UITableView.h"

#include "platform/foundation/Log.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UITableViewHeaderFooterView.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr CGFloat kTitleHeaderHeight = 28;
constexpr CGFloat kGroupedGap = 10;
const QString kTitleViewIdentifier = QStringLiteral("UITableViewTitleHeaderFooter");
}  // namespace

CGFloat UITableView::hairline() {
    // The scale is taken as at least 1, so a hairline is never thicker than one point; on a 2x
    // screen it is 0.5.
    return 1.0 / std::max<CGFloat>(1, UIScreen::mainScreen().scale());
}

CGFloat UITableView::Section::height() const {
    CGFloat h = headerHeight + footerHeight;
    for (CGFloat r : heights) h += r;
    return h;
}

std::shared_ptr<UITableView> UITableView::create(const CGRect& frame, UITableViewStyle style) {
    return std::shared_ptr<UITableView>(new UITableView(frame, style));
}

UITableView::UITableView(const CGRect& frame, UITableViewStyle style)
    : UIScrollView(frame),
      style_(style),
      separatorColor_(UIColor::colorWithRed(200 / 255.0, 199 / 255.0, 204 / 255.0)),
      sectionIndexColor_(UIColor::colorWithRed(0, 122 / 255.0, 1)),
      sectionIndexBackgroundColor_(UIColor::clearColor()) {
    setBackgroundColor(style == UITableViewStyle::grouped
                           ? UIColor::colorWithRed(239 / 255.0, 239 / 255.0, 244 / 255.0)
                           : UIColor::whiteColor());
    setAlwaysBounceVertical(true);
}

UITableView::~UITableView() = default;

void UITableView::setDataSource(std::weak_ptr<UITableViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    setNeedsReload();
}

void UITableView::setTableDelegate(const std::shared_ptr<UITableViewDelegate>& delegate) {
    delegate_ = delegate;
    setDelegate(std::weak_ptr<UIScrollViewDelegate>(delegate));
    setNeedsReload();
}

void UITableView::setNeedsReload() {
    needsReload_ = true;
    setNeedsLayout();
}

void UITableView::setRowHeight(CGFloat height) {
    // The earlier heights are marked as no longer holding only when the value really changes. A
    // reload is requested either way.
    if (height != rowHeight_) heightsStillHold_ = false;
    rowHeight_ = height;
    setNeedsReload();
}

void UITableView::setEstimatedRowHeight(CGFloat height) {
    if (height != estimatedRowHeight_) heightsStillHold_ = false;
    estimatedRowHeight_ = height;
    setNeedsReload();
}

void UITableView::setSectionHeaderHeight(CGFloat height) {
    sectionHeaderHeight_ = height;
    setNeedsReload();
}

void UITableView::setSectionFooterHeight(CGFloat height) {
    sectionFooterHeight_ = height;
    setNeedsReload();
}

// ---- Table header and footer

void UITableView::setTableHeaderView(const std::shared_ptr<UIView>& view) {
    if (tableHeaderView_ && tableHeaderView_ != view) tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = view;
    // The height is read from the view's frame once, here, and clamped at zero.
    tableHeaderHeight_ = view ? std::max<CGFloat>(0, view->frame().size.height) : 0;
    if (view && view->superview() != this) addSubview(view);
    // A header height change moves every section, so row tops are recomputed. The footer setter
    // only updates the content size, since the footer sits below all rows.
    recomputeOffsets();
    updateContentSize();
    setNeedsLayout();
}

void UITableView::setTableFooterView(const std::shared_ptr<UIView>& view) {
    if (tableFooterView_ && tableFooterView_ != view) tableFooterView_->removeFromSuperview();
    tableFooterView_ = view;
    tableFooterHeight_ = view ? std::max<CGFloat>(0, view->frame().size.height) : 0;
    if (view && view->superview() != this) addSubview(view);
    updateContentSize();
    setNeedsLayout();
    setNeedsDisplay();
}

CGFloat UITableView::contentTop() const {
    // A grouped table without a header view begins groupedTopGap points down.
    const bool gap = style_ == UITableViewStyle::grouped && !tableHeaderView_;
    return tableHeaderHeight_ + (gap ? groupedTopGap : 0);
}

CGFloat UITableView::sectionsHeight() const {
    CGFloat h = 0;
    for (const auto& s : sections_) h += s.height();
    return h;
}

void UITableView::updateContentSize() {
    // The content height is the top area plus all sections plus the footer, at the current width.
    setContentSize(CGSize(bounds().size.width, contentTop() + sectionsHeight() + tableFooterHeight_));
}

// ---- Reuse

void UITableView::registerCell(const QString& identifier, CellFactory factory) {
    ReuseQueue<UITableViewCell>::Factory make;
    // A null factory leaves make empty. Otherwise the identifier is bound in, so the queue can
    // call a maker with no arguments.
    if (factory) make = [factory = std::move(factory), identifier] { return factory(identifier); };
    cells_.registerFactory(identifier, std::move(make));
    templates_.remove(identifier);
}

void UITableView::registerCellNib(const QString& nibName, const QString& identifier) {
    registerCell(identifier, [nibName](const QString&) -> std::shared_ptr<UITableViewCell> {
        // The first top-level UITableViewCell in the nib is used; with none, the factory returns
        // null.
        for (const auto& v : UINib::loadNibNamed(nibName)) {
            if (auto cell = std::dynamic_pointer_cast<UITableViewCell>(v)) return cell;
        }
        return nullptr;
    });
}

void UITableView::registerHeaderFooter(const QString& identifier, HeaderFooterFactory factory) {
    ReuseQueue<UITableViewHeaderFooterView>::Factory make;
    if (factory) make = [factory = std::move(factory), identifier] { return factory(identifier); };
    headerFooters_.registerFactory(identifier, std::move(make));
}

namespace {
// A waiting view comes back as it was left; a new one learns its identifier.
template <class View>
std::shared_ptr<View> dequeueFrom(ReuseQueue<View>& queue, const QString& identifier) {
    // fresh tells whether the queue built a new view with its factory, rather than handing back
    // one that was waiting.
    bool fresh = false;
    auto view = queue.take(identifier, &fresh);
    if (!view) return nullptr;
    if (fresh) {
        view->setReuseIdentifier(identifier);
    } else {
        view->prepareForReuse();
    }
    return view;
}

template <class View>
void enqueueOnce(ReuseQueue<View>& queue, const std::shared_ptr<View>& view) {
    // A view without an identifier is not queued, and one already waiting is not added twice.
    if (!view || view->reuseIdentifier().isEmpty()) return;
    if (!queue.isWaiting(view->reuseIdentifier(), view)) queue.put(view->reuseIdentifier(), view);
}
}  // namespace

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCell(const QString& identifier) {
    return dequeueFrom(cells_, identifier);
}

std::shared_ptr<UITableViewHeaderFooterView> UITableView::dequeueReusableHeaderFooterView(
    const QString& identifier) {
    return dequeueFrom(headerFooters_, identifier);
}

int UITableView::reusableCellCount(const QString& identifier) const {
    return cells_.freeCount(identifier);
}

void UITableView::enqueue(const std::shared_ptr<UITableViewCell>& cell) {
    enqueueOnce(cells_, cell);
}

// ---- Model

void UITableView::rebuildModel() {
    // The flag is cleared first, so queries made from data-source callbacks during the rebuild do
    // not start another rebuild.
    needsReload_ = false;
    sections_.clear();
    auto ds = dataSource();
    if (ds) {
        // An unanswered section count means 1; a negative count becomes 0.
        const qint64 n = std::max<qint64>(0, ds->numberOfSectionsInTableView(*this).value_or(1));
        sections_.resize(size_t(n));
        for (qint64 s = 0; s < n; ++s) measureSection(s, sections_[size_t(s)]);
    }
    recomputeOffsets();
    updateContentSize();
    reloadSectionIndexTitles();
    heightsStillHold_ = true;
}

void UITableView::measureSection(qint64 section, Section& s) {
    auto ds = dataSource();
    auto d = tableDelegate();
    // A negative row count becomes 0, and with no data source every section has 0 rows.
    s.rows = ds ? std::max<qint64>(0, ds->numberOfRowsInSection(*this, section)) : 0;

    auto automatic = [&](bool header) -> CGFloat {
        // A non-negative set height wins. Otherwise a non-empty title gives 28, and no title gives
        // 10 in grouped style and 0 in plain.
        const CGFloat set = header ? sectionHeaderHeight_ : sectionFooterHeight_;
        if (set >= 0) return set;
        QString title;
        if (ds) {
            title = (header ? ds->titleForHeaderInSection(*this, section)
                            : ds->titleForFooterInSection(*this, section))
                        .value_or(QString());
        }
        if (!title.isEmpty()) return kTitleHeaderHeight;
        return style_ == UITableViewStyle::grouped ? kGroupedGap : 0;
    };
    std::optional<CGFloat> h = d ? d->heightForHeaderInSection(*this, section) : std::nullopt;
    // A delegate height overrides the automatic one; either is clamped at zero.
    s.headerHeight = std::max<CGFloat>(0, h ? *h : automatic(true));
    std::optional<CGFloat> f = d ? d->heightForFooterInSection(*this, section) : std::nullopt;
    s.footerHeight = std::max<CGFloat>(0, f ? *f : automatic(false));

    s.heights.assign(size_t(s.rows), 0);
    s.exact.assign(size_t(s.rows), false);
    s.measured.assign(size_t(s.rows), false);
    // Every row starts with exactNeeded false, so it takes an estimate when one is available. Its
    // exact height comes later, when it scrolls into view.
    for (qint64 r = 0; r < s.rows; ++r) askRowHeight(IndexPath(section, r), s, false);
}

void UITableView::askRowHeight(const IndexPath& path, Section& s, bool exactNeeded) {
    auto d = tableDelegate();
    const size_t r = size_t(path.row());
    // Estimates come from the delegate first, then a positive estimatedRowHeight_, then 44 when
    // estimatedRowHeight_ equals automaticDimension. With no estimate at all, the exact path below
    // runs straight away.
    if (!exactNeeded) {
        std::optional<CGFloat> estimate = d ? d->estimatedHeightForRowAtIndexPath(*this, path) : std::nullopt;
        if (!estimate && estimatedRowHeight_ > 0) estimate = estimatedRowHeight_;
        if (!estimate && estimatedRowHeight_ == automaticDimension) estimate = 44;
        if (estimate) {
            // A row measured before a reload: that height is the better guess.
            const qint64 sec = path.section();
            const bool known = sec >= 0 && sec < qint64(measuredBefore_.size()) &&
                               r < measuredBefore_[size_t(sec)].size() &&
                               measuredBefore_[size_t(sec)][r] >= 0;
            // A height remembered from before the reload replaces the estimate and marks the row
            // measured. It still is not exact, so it is asked again on coming into view.
            if (known) estimate = measuredBefore_[size_t(sec)][r];
            s.heights[r] = std::max<CGFloat>(0, *estimate);
            s.exact[r] = false;
            s.measured[r] = known;
            return;
        }
    }
    // The exact height is a delegate value other than automaticDimension. With no delegate value,
    // a non-negative rowHeight_ is used, so rowHeight_ = 60 gives 60. Otherwise the row is
    // measured with a real cell.
    std::optional<CGFloat> h = d ? d->heightForRowAtIndexPath(*this, path) : std::nullopt;
    CGFloat height;
    if (h && *h != automaticDimension) {
        height = *h;
    } else if (!h && rowHeight_ >= 0) {
        height = rowHeight_;
    } else {
        height = automaticRowHeight(path);
    }
    s.heights[r] = std::max<CGFloat>(0, height);
    s.exact[r] = true;
    s.measured[r] = true;
}

CGFloat UITableView::automaticRowHeight(const IndexPath& path) {
    // Built by the data source, measured at the table's width, then left in
    // the reuse queue for the row's display.
    auto ds = dataSource();
    if (!ds) return 0;
    auto cell = ds->cellForRowAtIndexPath(*this, path);
    if (!cell) return 0;
    const CGFloat w =
        bounds().size.width > 0 ? bounds().size.width : UIScreen::mainScreen().bounds().size.width;
    // The width must be set before layout so the cell measures at the table's width; the cell's
    // current height is kept.
    cell->setFrame(CGRect(0, 0, w, cell->bounds().size.height));
    UIView* old = cell->superview();
    // The cell is attached to the table during layout because its separators read the table's
    // settings.
    if (!old) addSubview(cell);  // separators read the table's settings
    cell->layoutIfNeeded();
    const CGFloat h = cell->fittingSizeAtWidth(w).height;
    // Only a cell this method attached is detached and queued, so the data source's next dequeue
    // for the row can hand the same cell back. A cell already in some view is left where it is.
    if (!old) cell->removeFromSuperview();
    if (!old) enqueue(cell);
    return h;
}

void UITableView::recomputeOffsets() {
    // Offsets accumulate from contentTop. For example, with top 0, header 28, rows of 44 and 60
    // and footer 10, the section starts at 0, its rows at 28 and 72, and the next section at 142.
    CGFloat y = contentTop();
    for (auto& s : sections_) {
        s.top = y;
        y += s.headerHeight;
        s.rowTops.resize(s.heights.size());
        for (size_t r = 0; r < s.heights.size(); ++r) {
            s.rowTops[r] = y;
            y += s.heights[r];
        }
        y += s.footerHeight;
    }
}

qint64 UITableView::numberOfSections() const {
    // The query is const but rebuilds a stale model first, through const_cast.
    if (needsReload_) const_cast<UITableView*>(this)->rebuildModel();
    return qint64(sections_.size());
}

qint64 UITableView::numberOfRowsInSection(qint64 section) const {
    if (needsReload_) const_cast<UITableView*>(this)->rebuildModel();
    if (section < 0 || section >= qint64(sections_.size())) return 0;
    return sections_[size_t(section)].rows;
}

bool UITableView::validPath(const IndexPath& p) const {
    // The path is checked against the current model without a rebuild; callers rebuild first if
    // needed.
    return p.section() >= 0 && p.section() < qint64(sections_.size()) && p.row() >= 0 &&
           p.row() < sections_[size_t(p.section())].rows;
}

// ---- Geometry

CGRect UITableView::rectForRowAtIndexPath(const IndexPath& p) const {
    if (needsReload_) const_cast<UITableView*>(this)->rebuildModel();
    if (!validPath(p)) return CGRect::null();
    const Section& s = sections_[size_t(p.section())];
    return CGRect(0, s.rowTops[size_t(p.row())], bounds().size.width, s.heights[size_t(p.row())]);
}

CGRect UITableView::rectForSection(qint64 section) const {
    if (needsReload_) const_cast<UITableView*>(this)->rebuildModel();
    if (section < 0 || section >= qint64(sections_.size())) return CGRect::null();
    const Section& s = sections_[size_t(section)];
    return CGRect(0, s.top, bounds().size.width, s.height());
}

CGRect UITableView::rectForHeaderInSection(qint64 section) const {
    if (needsReload_) const_cast<UITableView*>(this)->rebuildModel();
    if (section < 0 || section >= qint64(sections_.size())) return CGRect::null();
    const Section& s = sections_[size_t(section)];
    return CGRect(0, s.top, bounds().size.width, s.headerHeight);
}

CGRect UITableView::rectForFooterInSection(qint64 section) const {
    if (needsReload_) const_cast<UITableView*>(this)->rebuildModel();
    if (section < 0 || section >= qint64(sections_.size())) return CGRect::null();
    const Section& s = sections_[size_t(section)];
    return CGRect(0, s.top + s.height() - s.footerHeight, bounds().size.width, s.footerHeight);
}

// This uses the model as it stands, without a rebuild. upper_bound finds the last row starting at
// or before y. The point must also lie above that row's bottom, so points in headers or footers
// match no row.
std::optional<IndexPath> UITableView::indexPathForRowAtPoint(CGPoint point) const {
    for (size_t si = 0; si < sections_.size(); ++si) {
        const Section& s = sections_[si];
        auto it = std::upper_bound(s.rowTops.begin(), s.rowTops.end(), point.y);
        if (it == s.rowTops.begin()) continue;
        const size_t r = size_t(it - s.rowTops.begin()) - 1;
        if (point.y < s.rowTops[r] + s.heights[r]) return IndexPath(qint64(si), qint64(r));
    }
    return std::nullopt;
}

// ---- Visible content

void UITableView::setBounds(const CGRect& b) {
    const CGRect old = bounds();
    UIScrollView::setBounds(b);
    // A scroll or a resize needs a new visible-content pass. A width change also resets the
    // content width.
    if (old.origin.y != b.origin.y || old.size != b.size) setNeedsLayout();
    if (old.size.width != b.size.width) updateContentSize();
}

void UITableView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    updateVisibleNow();
}

void UITableView::updateVisibleNow() {
    // updating_ stops re-entry from callbacks run during the pass, such as cell creation and
    // willDisplay. The strong self keeps the table alive while they run.
    if (updating_) return;
    updating_ = true;
    auto self = shared_from_this();
    if (needsReload_) rebuildModel();
    const CGRect b = bounds();
    const CGFloat top = b.origin.y;
    const CGFloat bottom = b.origin.y + b.size.height;
    measureRowsComingIntoView(top, bottom);
    updateContentSize();
    const Wanted wanted = contentInView(top, bottom);
    // Recycling comes before showing, so cells that just left can be dequeued for rows that came
    // in.
    recycleWhatLeft(wanted);
    showWhatCameIn(wanted, b.size.width);
    layoutTableHeaderFooter();
    layoutIndex();
    updating_ = false;
    if (needsReload_) setNeedsLayout();
}

void UITableView::Section::visibleRows(CGFloat top, CGFloat bottom, size_t& first, size_t& last) const {
    // first is the row that contains top, and last is one past the final row starting before
    // bottom. For example, with tops 0, 44, 88 and 132, top 50 and bottom 100, first is 1 and last
    // is 3.
    first = size_t(std::upper_bound(rowTops.begin(), rowTops.end(), top) - rowTops.begin());
    if (first > 0) --first;
    last = first;
    while (last < rowTops.size() && rowTops[last] < bottom) ++last;
}

// Rows that come into view on an estimate get their exact height, one at a
// time from the top, so the rows below move before they are judged.
void UITableView::measureRowsComingIntoView(CGFloat top, CGFloat bottom) {
    // After any height change the offsets move, so the scan starts over from the first section.
    // Rows pushed out of view by a taller row above are then not measured. The loop ends once a
    // full pass changes nothing; every restart leaves one more row exact.
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t si = 0; si < sections_.size() && !changed; ++si) {
            Section& s = sections_[si];
            // Sections wholly above or below the range are skipped.
            if (s.top >= bottom || s.top + s.height() <= top) continue;
            size_t first, last;
            s.visibleRows(top, bottom, first, last);
            for (size_t r = first; r < last; ++r) {
                if (s.exact[r]) continue;
                const CGFloat before = s.heights[r];
                askRowHeight(IndexPath(qint64(si), qint64(r)), s, true);
                if (s.heights[r] != before) {
                    recomputeOffsets();
                    changed = true;
                    break;
                }
            }
        }
    }
}

UITableView::Wanted UITableView::contentInView(CGFloat top, CGFloat bottom) const {
    Wanted wanted;
    for (size_t si = 0; si < sections_.size(); ++si) {
        const Section& s = sections_[si];
        if (s.top >= bottom || s.top + s.height() <= top) continue;
        // A header is wanted only when it has height and overlaps the range.
        if (s.headerHeight > 0 && s.top < bottom && s.top + s.headerHeight > top)
            wanted.supplements.push_back({qint64(si), true});
        size_t first, last;
        s.visibleRows(top, bottom, first, last);
        for (size_t r = first; r < last; ++r) {
            // Rows of zero height, and rows ending exactly at the top edge, get no cell.
            if (s.rowTops[r] + s.heights[r] > top && s.heights[r] > 0)
                wanted.rows.push_back(IndexPath(qint64(si), qint64(r)));
        }
        const CGFloat footerTop = s.top + s.height() - s.footerHeight;
        if (s.footerHeight > 0 && footerTop < bottom && footerTop + s.footerHeight > top) {
            wanted.supplements.push_back({qint64(si), false});
        }
    }
    return wanted;
}

// Rows, headers and footers that left go back to the queues.
void UITableView::recycleWhatLeft(const Wanted& wanted) {
    std::vector<Shown> leaving;
    std::vector<Shown> staying;
    for (auto& sh : shown_) {
        // binary_search needs wanted.rows sorted; contentInView adds them section by section and
        // row by row.
        if (std::binary_search(wanted.rows.begin(), wanted.rows.end(), sh.path)) {
            staying.push_back(sh);
        } else {
            leaving.push_back(sh);
        }
    }
    shown_ = std::move(staying);
    // shown_ is replaced before recycling, so didEndDisplayingCell callbacks already see only the
    // staying cells.
    for (auto& sh : leaving) recycle(sh, true);

    std::vector<ShownSupplement> keptSupplements;
    std::vector<ShownSupplement> leavingSupplements;
    for (auto& sup : supplements_) {
        const bool want = std::find(wanted.supplements.begin(), wanted.supplements.end(),
                                    std::make_pair(sup.section, sup.header)) != wanted.supplements.end();
        (want ? keptSupplements : leavingSupplements).push_back(sup);
    }
    supplements_ = std::move(keptSupplements);
    for (auto& sup : leavingSupplements) recycleSupplement(sup);
}

// New rows in order, then new headers and footers; what stays is moved to
// where it is now.
void UITableView::showWhatCameIn(const Wanted& wanted, CGFloat width) {
    // shown_ stays sorted by path, so lower_bound finds a cell that is already shown for p.
    for (const IndexPath& p : wanted.rows) {
        if (needsReload_) break;  // a callback reloaded: the next pass rebuilds
        auto it = std::lower_bound(shown_.begin(), shown_.end(), p,
                                   [](const Shown& sh, const IndexPath& q) { return sh.path < q; });
        const CGRect rect = rectForRowAtIndexPath(p);
        if (it != shown_.end() && it->path == p) {
            if (it->cell->frame() != rect) it->cell->setFrame(rect);
            continue;
        }
        // makeCell calls into the data source, which can change shown_, so the insertion point is
        // looked up again afterwards.
        auto cell = makeCell(p);
        it = std::lower_bound(shown_.begin(), shown_.end(), p,
                              [](const Shown& sh, const IndexPath& q) { return sh.path < q; });
        it = shown_.insert(it, Shown{p, cell});
        // The configuration runs before the frame is set and before willDisplayCell, so the
        // delegate sees the cell's state for its new row.
        configureCellForDisplay(*cell, p);
        cell->setFrame(CGRect(0, rect.origin.y, width, rect.size.height));
        // Cells go to the back (index 0), so headers, footers and other subviews draw above them.
        if (cell->superview() != this) insertSubview(cell, 0);
        cell->setNeedsLayout();
        if (auto d = tableDelegate()) d->willDisplayCell(*this, *cell, p);
    }

    for (const auto& [section, header] : wanted.supplements) {
        if (needsReload_) break;
        auto it = std::find_if(supplements_.begin(), supplements_.end(),
                               [&, section = section, header = header](const ShownSupplement& s) {
                                   return s.section == section && s.header == header;
                               });
        // A supplement that stays is only moved to its current rect.
        const CGRect rect = header ? rectForHeaderInSection(section) : rectForFooterInSection(section);
        if (it != supplements_.end()) {
            if (it->view->frame() != rect) it->view->setFrame(rect);
            continue;
        }
        auto view = makeSupplement(section, header);
        // A section with no delegate view and no title shows nothing here.
        if (!view) continue;
        view->setFrame(rect);
        if (view->superview() != this) addSubview(view);
        supplements_.push_back(ShownSupplement{section, header, view});
    }
}

std::shared_ptr<UITableViewCell> UITableView::makeCell(const IndexPath& path) {
    auto ds = dataSource();
    std::shared_ptr<UITableViewCell> cell = ds ? ds->cellForRowAtIndexPath(*this, path) : nullptr;
    // A missing cell is logged and replaced by a plain cell, so the row still gets a view.
    if (!cell) {
        qCWarning(logUi) << "table data source gave no cell for" << path;
        cell = UITableViewCell::create();
    }
    // A cell still waiting in a queue is in use again.
    cells_.remove(cell->reuseIdentifier(), cell);
    return cell;
}

void UITableView::configureCellForDisplay(UITableViewCell& cell, const IndexPath& path) {
    // A reused cell may still carry its old row's state, so selection is set for the new path and
    // highlight is cleared.
    cell.setSelected(selected_ && *selected_ == path);
    cell.setHighlighted(false);
}

std::shared_ptr<UIView> UITableView::makeSupplement(qint64 section, bool header) {
    auto d = tableDelegate();
    std::optional<std::shared_ptr<UIView>> answer;
    if (d)
        answer =
            header ? d->viewForHeaderInSection(*this, section) : d->viewForFooterInSection(*this, section);
    // A delegate view wins. A null view or no answer falls back to a title view when the data
    // source gives a title.
    if (answer && *answer) return *answer;
    auto ds = dataSource();
    if (!ds) return nullptr;
    const QString title =
        (header ? ds->titleForHeaderInSection(*this, section) : ds->titleForFooterInSection(*this, section))
            .value_or(QString());
    if (title.isNull()) return nullptr;
    auto view = dequeueReusableHeaderFooterView(kTitleViewIdentifier);
    // A title view built here gets its background once, by style; a queued one keeps the
    // background it had.
    if (!view) {
        view = UITableViewHeaderFooterView::create(kTitleViewIdentifier);
        if (style_ == UITableViewStyle::plain)
            view->setBackgroundColor(UIColor::colorWithRed(247 / 255.0, 247 / 255.0, 247 / 255.0));
        else
            view->setBackgroundColor(UIColor::clearColor());
    }
    view->textLabel()->setText(title);
    return view;
}

void UITableView::recycle(Shown& shown, bool tellDelegate) {
    auto cell = shown.cell;
    // The highlight is cleared before the cell leaves, so it is not dequeued highlighted.
    if (cell->isHighlighted()) cell->setHighlighted(false);
    cell->removeFromSuperview();
    enqueue(cell);
    if (tellDelegate) {
        if (auto d = tableDelegate()) d->didEndDisplayingCell(*this, *cell, shown.path);
    }
}

void UITableView::recycleSupplement(ShownSupplement& s) {
    if (s.view->superview() == this) s.view->removeFromSuperview();
    // Only header-footer views are queued; any other delegate view fails the cast and is simply
    // dropped.
    enqueueOnce(headerFooters_, std::dynamic_pointer_cast<UITableViewHeaderFooterView>(s.view));
}

void UITableView::layoutTableHeaderFooter() {
    const CGFloat w = bounds().size.width;
    if (tableHeaderView_) tableHeaderView_->setFrame(CGRect(0, 0, w, tableHeaderHeight_));
    if (tableFooterView_)
        tableFooterView_->setFrame(CGRect(0, contentTop() + sectionsHeight(), w, tableFooterHeight_));
}

// ---- Lookups

std::shared_ptr<UITableViewCell> UITableView::cellForRowAtIndexPath(const IndexPath& indexPath) {
    // Each lookup runs a visible-content pass first, so its answer matches the current bounds.
    updateVisibleNow();
    for (const auto& sh : shown_) {
        if (sh.path == indexPath) return sh.cell;
    }
    return nullptr;
}

std::vector<std::shared_ptr<UITableViewCell>> UITableView::visibleCells() {
    updateVisibleNow();
    std::vector<std::shared_ptr<UITableViewCell>> cells;
    for (const auto& sh : shown_) cells.push_back(sh.cell);
    return cells;
}

std::vector<IndexPath> UITableView::indexPathsForVisibleRows() {
    updateVisibleNow();
    std::vector<IndexPath> paths;
    for (const auto& sh : shown_) paths.push_back(sh.path);
    return paths;
}

std::optional<IndexPath> UITableView::indexPathForCell(const UITableViewCell& cell) const {
    // Unlike the other lookups, this one does not run a pass, and answers from the last one.
    for (const auto& sh : shown_) {
        if (sh.cell.get() == &cell) return sh.path;
    }
    return std::nullopt;
}

std::shared_ptr<UIView> UITableView::headerViewForSection(qint64 section) {
    updateVisibleNow();
    for (const auto& s : supplements_) {
        if (s.section == section && s.header) return s.view;
    }
    return nullptr;
}

std::shared_ptr<UIView> UITableView::footerViewForSection(qint64 section) {
    updateVisibleNow();
    for (const auto& s : supplements_) {
        if (s.section == section && !s.header) return s.view;
    }
    return nullptr;
}

// ---- Scrolling

CGFloat UITableView::clampedOffsetY(CGFloat y) const {
    const UIEdgeInsets in = contentInset();
    const CGFloat minY = -in.top;
    // maxY never goes below minY, so content shorter than the view pins the offset at -inset.top.
    // For example, content 1000, view 568 and insets top 64, bottom 0 give a range of -64 to 432.
    const CGFloat maxY = std::max(minY, contentSize().height + in.bottom - bounds().size.height);
    return std::clamp(y, minY, maxY);
}

void UITableView::scrollToRowAtIndexPath(const IndexPath& indexPath, UITableViewScrollPosition position,
                                         bool animated) {
    if (needsReload_) rebuildModel();
    if (!validPath(indexPath)) return;
    // Measure rows on an estimate up to the target so it lands where it is.
    Section& s = sections_[size_t(indexPath.section())];
    // The target row gets its exact height, and offsets and content size are refreshed before its
    // rect is read.
    if (!s.exact[size_t(indexPath.row())]) {
        askRowHeight(indexPath, s, true);
        recomputeOffsets();
        updateContentSize();
    }
    const CGRect r = rectForRowAtIndexPath(indexPath);
    const UIEdgeInsets in = contentInset();
    const CGFloat h = bounds().size.height;
    const CGFloat current = contentOffset().y;
    CGFloat y = current;
    switch (position) {
        case UITableViewScrollPosition::top:
            // Top puts the row's top just under the top inset.
            y = r.origin.y - in.top;
            break;
        case UITableViewScrollPosition::middle:
            y = r.origin.y + r.size.height / 2 - (h - in.bottom + in.top) / 2 - in.top;
            break;
        case UITableViewScrollPosition::bottom:
            y = r.origin.y + r.size.height - h + in.bottom;
            break;
        case UITableViewScrollPosition::none:
            // With position none, the table scrolls only as far as needed: up when the row starts
            // above the visible area, down when it ends below it. Otherwise it stays.
            if (r.origin.y < current + in.top)
                y = r.origin.y - in.top;
            else if (r.origin.y + r.size.height > current + h - in.bottom)
                y = r.origin.y + r.size.height - h + in.bottom;
            break;
    }
    y = clampedOffsetY(y);
    // Nothing is called when the clamped target equals the current offset.
    if (y != current) setContentOffset(CGPoint(contentOffset().x, y), animated);
}

void UITableView::jumpToSection(qint64 section) {
    const CGRect r = rectForSection(section);
    if (r.isNull()) return;
    // The jump puts the section's top under the top inset, clamped, without animation.
    setContentOffset(CGPoint(contentOffset().x, clampedOffsetY(r.origin.y - contentInset().top)), false);
}

// ---- Separators

void UITableView::setSeparatorStyle(UITableViewCellSeparatorStyle style) {
    separatorStyle_ = style;
    // Only shown cells are relaid and redrawn, since the style changes their separators.
    for (const auto& sh : shown_) {
        sh.cell->setNeedsLayout();
        sh.cell->setNeedsDisplay();
    }
    setNeedsDisplay();
}

void UITableView::setSeparatorColor(const UIColor& color) {
    separatorColor_ = color;
    for (const auto& sh : shown_) sh.cell->setNeedsDisplay();
    setNeedsDisplay();
}

void UITableView::setSeparatorInset(const UIEdgeInsets& insets) {
    separatorInset_ = insets;
    for (const auto& sh : shown_) sh.cell->setNeedsDisplay();
    setNeedsDisplay();
}

void UITableView::setLayoutMargins(const UIEdgeInsets& margins) {
    layoutMargins_ = margins;
    setNeedsDisplay();
}

void UITableView::drawRect(QPainter& painter) {
    UIScrollView::drawRect(painter);
    // Filler lines below the last row of a plain table without a footer view.
    if (style_ != UITableViewStyle::plain || separatorStyle_ == UITableViewCellSeparatorStyle::none ||
        tableFooterView_)
        return;
    const CGRect b = bounds();
    // Filler lines repeat every rowHeight_ points, or every 44 when rowHeight_ is not positive,
    // starting one step below the end of the sections.
    const CGFloat step = rowHeight_ > 0 ? rowHeight_ : 44;
    // The left edge takes the larger of the separator inset and the layout margin.
    const CGFloat left = std::max(separatorInset_.left, layoutMargins_.left);
    const CGFloat width = b.size.width - left - separatorInset_.right;
    if (width <= 0) return;
    const CGFloat h = hairline();
    // The loop runs while a line's row slot starts above the view's bottom, and skips lines above
    // the view. For example, with sections ending at 300, step 44 and view 0 to 568, lines fall at
    // 344, 388 and so on up to 608.
    for (CGFloat y = contentTop() + sectionsHeight() + step; y - step < b.origin.y + b.size.height;
         y += step) {
        if (y < b.origin.y) continue;
        // Each line is one hairline tall, with its bottom at y.
        painter.fillRect(QRectF(left, y - h, width, h), separatorColor_.toQColor());
    }
}

// ---- Swipe buttons

void UITableView::hideSwipeButtons(bool animated, const UITableViewCell* except) {
    // Cells are gathered first, so the walk over shown_ finishes before any hideSwipe runs.
    std::vector<std::shared_ptr<UITableViewCell>> cells;
    for (const auto& sh : shown_) {
        // A cell counts as open when its swipe offset is positive or its swipe state is not none.
        // The except cell is left alone.
        if (sh.cell.get() != except &&
            (sh.cell->swipeOffset() > 0 || sh.cell->swipeState() != UITableViewCellSwipeState::none)) {
            cells.push_back(sh.cell);
        }
    }
    for (const auto& c : cells) c->hideSwipe(animated);
}
