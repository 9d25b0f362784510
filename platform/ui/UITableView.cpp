#include "platform/ui/UITableView.h"

#include "platform/foundation/Log.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UITableViewHeaderFooterView.h"
#include "platform/ui/UITableViewIndex.h"
#include "platform/ui/UITouch.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr CGFloat kTitleHeaderHeight = 28;
constexpr CGFloat kGroupedGap = 10;
const QString kTitleViewIdentifier = QStringLiteral("UITableViewTitleHeaderFooter");

CGFloat hairline() {
    return 1.0 / std::max<CGFloat>(1, UIScreen::mainScreen().scale());
}
}  // namespace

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
    rowHeight_ = height;
    setNeedsReload();
}

void UITableView::setEstimatedRowHeight(CGFloat height) {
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
    tableHeaderHeight_ = view ? std::max<CGFloat>(0, view->frame().size.height) : 0;
    if (view && view->superview() != this) addSubview(view);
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
    const bool gap = style_ == UITableViewStyle::grouped && !tableHeaderView_;
    return tableHeaderHeight_ + (gap ? groupedTopGap : 0);
}

CGFloat UITableView::sectionsHeight() const {
    CGFloat h = 0;
    for (const auto& s : sections_) h += s.height();
    return h;
}

void UITableView::updateContentSize() {
    setContentSize(CGSize(bounds().size.width, contentTop() + sectionsHeight() + tableFooterHeight_));
}

// ---- Reuse

void UITableView::registerCell(const QString& identifier, CellFactory factory) {
    if (factory) {
        cellFactories_.insert(identifier, std::move(factory));
    } else {
        cellFactories_.remove(identifier);
    }
    templates_.remove(identifier);
}

void UITableView::registerCellNib(const QString& nibName, const QString& identifier) {
    registerCell(identifier, [nibName](const QString&) -> std::shared_ptr<UITableViewCell> {
        for (const auto& v : UINib::loadNibNamed(nibName)) {
            if (auto cell = std::dynamic_pointer_cast<UITableViewCell>(v)) return cell;
        }
        return nullptr;
    });
}

void UITableView::registerHeaderFooter(const QString& identifier, HeaderFooterFactory factory) {
    if (factory) {
        headerFooterFactories_.insert(identifier, std::move(factory));
    } else {
        headerFooterFactories_.remove(identifier);
    }
}

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCell(const QString& identifier) {
    auto it = reusableCells_.find(identifier);
    if (it != reusableCells_.end() && !it->empty()) {
        auto cell = it->front();
        it->pop_front();
        cell->prepareForReuse();
        return cell;
    }
    auto f = cellFactories_.constFind(identifier);
    if (f == cellFactories_.constEnd()) return nullptr;
    auto cell = (*f)(identifier);
    if (cell) cell->setReuseIdentifier(identifier);
    return cell;
}

std::shared_ptr<UITableViewHeaderFooterView> UITableView::dequeueReusableHeaderFooterView(
    const QString& identifier) {
    auto it = reusableHeaderFooters_.find(identifier);
    if (it != reusableHeaderFooters_.end() && !it->empty()) {
        auto view = it->front();
        it->pop_front();
        view->prepareForReuse();
        return view;
    }
    auto f = headerFooterFactories_.constFind(identifier);
    if (f == headerFooterFactories_.constEnd()) return nullptr;
    auto view = (*f)(identifier);
    if (view) view->setReuseIdentifier(identifier);
    return view;
}

int UITableView::reusableCellCount(const QString& identifier) const {
    auto it = reusableCells_.constFind(identifier);
    return it == reusableCells_.constEnd() ? 0 : int(it->size());
}

void UITableView::enqueue(const std::shared_ptr<UITableViewCell>& cell) {
    if (!cell || cell->reuseIdentifier().isEmpty()) return;
    auto& queue = reusableCells_[cell->reuseIdentifier()];
    if (std::find(queue.begin(), queue.end(), cell) == queue.end()) queue.push_back(cell);
}

// ---- Model

void UITableView::rebuildModel() {
    needsReload_ = false;
    sections_.clear();
    auto ds = dataSource();
    if (ds) {
        const qint64 n = std::max<qint64>(0, ds->numberOfSectionsInTableView(*this).value_or(1));
        sections_.resize(size_t(n));
        for (qint64 s = 0; s < n; ++s) measureSection(s, sections_[size_t(s)]);
    }
    recomputeOffsets();
    updateContentSize();
    reloadSectionIndexTitles();
}

void UITableView::measureSection(qint64 section, Section& s) {
    auto ds = dataSource();
    auto d = tableDelegate();
    s.rows = ds ? std::max<qint64>(0, ds->numberOfRowsInSection(*this, section)) : 0;

    auto automatic = [&](bool header) -> CGFloat {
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
    s.headerHeight = std::max<CGFloat>(0, h ? *h : automatic(true));
    std::optional<CGFloat> f = d ? d->heightForFooterInSection(*this, section) : std::nullopt;
    s.footerHeight = std::max<CGFloat>(0, f ? *f : automatic(false));

    s.heights.assign(size_t(s.rows), 0);
    s.exact.assign(size_t(s.rows), false);
    for (qint64 r = 0; r < s.rows; ++r) askRowHeight(IndexPath(section, r), s, false);
}

void UITableView::askRowHeight(const IndexPath& path, Section& s, bool exactNeeded) {
    auto d = tableDelegate();
    const size_t r = size_t(path.row());
    if (!exactNeeded) {
        std::optional<CGFloat> estimate = d ? d->estimatedHeightForRowAtIndexPath(*this, path) : std::nullopt;
        if (!estimate && estimatedRowHeight_ > 0) estimate = estimatedRowHeight_;
        if (!estimate && estimatedRowHeight_ == automaticDimension) estimate = 44;
        if (estimate) {
            s.heights[r] = std::max<CGFloat>(0, *estimate);
            s.exact[r] = false;
            return;
        }
    }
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
    cell->setFrame(CGRect(0, 0, w, cell->bounds().size.height));
    UIView* old = cell->superview();
    if (!old) addSubview(cell);  // separators read the table's settings
    cell->layoutIfNeeded();
    const CGFloat h = cell->fittingSizeAtWidth(w).height;
    if (!old) cell->removeFromSuperview();
    if (!old) enqueue(cell);
    return h;
}

void UITableView::recomputeOffsets() {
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
    if (needsReload_) const_cast<UITableView*>(this)->rebuildModel();
    return qint64(sections_.size());
}

qint64 UITableView::numberOfRowsInSection(qint64 section) const {
    if (needsReload_) const_cast<UITableView*>(this)->rebuildModel();
    if (section < 0 || section >= qint64(sections_.size())) return 0;
    return sections_[size_t(section)].rows;
}

bool UITableView::validPath(const IndexPath& p) const {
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
    if (old.origin.y != b.origin.y || old.size != b.size) setNeedsLayout();
    if (old.size.width != b.size.width) updateContentSize();
}

void UITableView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    updateVisibleNow();
}

void UITableView::updateVisibleNow() {
    if (updating_) return;
    updating_ = true;
    auto self = shared_from_this();
    if (needsReload_) rebuildModel();
    const CGRect b = bounds();
    const CGFloat top = b.origin.y;
    const CGFloat bottom = b.origin.y + b.size.height;
    auto visibleRange = [&](const Section& s, size_t& first, size_t& last) {
        first = size_t(std::upper_bound(s.rowTops.begin(), s.rowTops.end(), top) - s.rowTops.begin());
        if (first > 0) --first;
        last = first;
        while (last < s.rowTops.size() && s.rowTops[last] < bottom) ++last;
    };

    // Rows that come into view on an estimate get their exact height, one
    // at a time from the top, so the rows below move before they are judged.
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t si = 0; si < sections_.size() && !changed; ++si) {
            Section& s = sections_[si];
            if (s.top >= bottom || s.top + s.height() <= top) continue;
            size_t first, last;
            visibleRange(s, first, last);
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
    updateContentSize();

    // What should show now.
    std::vector<IndexPath> wanted;
    std::vector<std::pair<qint64, bool>> wantedSupplements;
    for (size_t si = 0; si < sections_.size(); ++si) {
        const Section& s = sections_[si];
        if (s.top >= bottom || s.top + s.height() <= top) continue;
        if (s.headerHeight > 0 && s.top < bottom && s.top + s.headerHeight > top)
            wantedSupplements.push_back({qint64(si), true});
        size_t first, last;
        visibleRange(s, first, last);
        for (size_t r = first; r < last; ++r) {
            if (s.rowTops[r] + s.heights[r] > top && s.heights[r] > 0)
                wanted.push_back(IndexPath(qint64(si), qint64(r)));
        }
        const CGFloat footerTop = s.top + s.height() - s.footerHeight;
        if (s.footerHeight > 0 && footerTop < bottom && footerTop + s.footerHeight > top) {
            wantedSupplements.push_back({qint64(si), false});
        }
    }

    // Rows that left go back to the queues.
    std::vector<Shown> leaving;
    std::vector<Shown> staying;
    for (auto& sh : shown_) {
        if (std::binary_search(wanted.begin(), wanted.end(), sh.path)) {
            staying.push_back(sh);
        } else {
            leaving.push_back(sh);
        }
    }
    shown_ = std::move(staying);
    for (auto& sh : leaving) recycle(sh, true);

    std::vector<ShownSupplement> keptSupplements;
    std::vector<ShownSupplement> leavingSupplements;
    for (auto& sup : supplements_) {
        const bool want = std::find(wantedSupplements.begin(), wantedSupplements.end(),
                                    std::make_pair(sup.section, sup.header)) != wantedSupplements.end();
        (want ? keptSupplements : leavingSupplements).push_back(sup);
    }
    supplements_ = std::move(keptSupplements);
    for (auto& sup : leavingSupplements) recycleSupplement(sup);

    // New rows, in order.
    const CGFloat w = b.size.width;
    for (const IndexPath& p : wanted) {
        if (needsReload_) break;  // a callback reloaded: the next pass rebuilds
        auto it = std::lower_bound(shown_.begin(), shown_.end(), p,
                                   [](const Shown& sh, const IndexPath& q) { return sh.path < q; });
        const CGRect rect = rectForRowAtIndexPath(p);
        if (it != shown_.end() && it->path == p) {
            if (it->cell->frame() != rect) it->cell->setFrame(rect);
            continue;
        }
        auto cell = makeCell(p);
        it = std::lower_bound(shown_.begin(), shown_.end(), p,
                              [](const Shown& sh, const IndexPath& q) { return sh.path < q; });
        it = shown_.insert(it, Shown{p, cell});
        configureCellForDisplay(*cell, p);
        cell->setFrame(CGRect(0, rect.origin.y, w, rect.size.height));
        if (cell->superview() != this) insertSubview(cell, 0);
        cell->setNeedsLayout();
        if (auto d = tableDelegate()) d->willDisplayCell(*this, *cell, p);
    }

    for (const auto& [section, header] : wantedSupplements) {
        if (needsReload_) break;
        auto it = std::find_if(supplements_.begin(), supplements_.end(),
                               [&, section = section, header = header](const ShownSupplement& s) {
                                   return s.section == section && s.header == header;
                               });
        const CGRect rect = header ? rectForHeaderInSection(section) : rectForFooterInSection(section);
        if (it != supplements_.end()) {
            if (it->view->frame() != rect) it->view->setFrame(rect);
            continue;
        }
        auto view = makeSupplement(section, header);
        if (!view) continue;
        view->setFrame(rect);
        if (view->superview() != this) addSubview(view);
        supplements_.push_back(ShownSupplement{section, header, view});
    }

    layoutTableHeaderFooter();
    layoutIndex();
    updating_ = false;
    if (needsReload_) setNeedsLayout();
}

std::shared_ptr<UITableViewCell> UITableView::makeCell(const IndexPath& path) {
    auto ds = dataSource();
    std::shared_ptr<UITableViewCell> cell = ds ? ds->cellForRowAtIndexPath(*this, path) : nullptr;
    if (!cell) {
        qCWarning(logUi) << "table data source gave no cell for" << path;
        cell = UITableViewCell::create();
    }
    // A cell still waiting in a queue is in use again.
    auto q = reusableCells_.find(cell->reuseIdentifier());
    if (q != reusableCells_.end()) q->erase(std::remove(q->begin(), q->end(), cell), q->end());
    return cell;
}

void UITableView::configureCellForDisplay(UITableViewCell& cell, const IndexPath& path) {
    cell.setSelected(selected_ && *selected_ == path);
    cell.setHighlighted(false);
}

std::shared_ptr<UIView> UITableView::makeSupplement(qint64 section, bool header) {
    auto d = tableDelegate();
    std::optional<std::shared_ptr<UIView>> answer;
    if (d)
        answer =
            header ? d->viewForHeaderInSection(*this, section) : d->viewForFooterInSection(*this, section);
    if (answer && *answer) return *answer;
    auto ds = dataSource();
    if (!ds) return nullptr;
    const QString title =
        (header ? ds->titleForHeaderInSection(*this, section) : ds->titleForFooterInSection(*this, section))
            .value_or(QString());
    if (title.isNull()) return nullptr;
    auto view = dequeueReusableHeaderFooterView(kTitleViewIdentifier);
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
    if (cell->isHighlighted()) cell->setHighlighted(false);
    cell->removeFromSuperview();
    enqueue(cell);
    if (tellDelegate) {
        if (auto d = tableDelegate()) d->didEndDisplayingCell(*this, *cell, shown.path);
    }
}

void UITableView::recycleSupplement(ShownSupplement& s) {
    if (s.view->superview() == this) s.view->removeFromSuperview();
    auto hf = std::dynamic_pointer_cast<UITableViewHeaderFooterView>(s.view);
    if (hf && !hf->reuseIdentifier().isEmpty()) {
        auto& queue = reusableHeaderFooters_[hf->reuseIdentifier()];
        if (std::find(queue.begin(), queue.end(), hf) == queue.end()) queue.push_back(hf);
    }
}

void UITableView::layoutTableHeaderFooter() {
    const CGFloat w = bounds().size.width;
    if (tableHeaderView_) tableHeaderView_->setFrame(CGRect(0, 0, w, tableHeaderHeight_));
    if (tableFooterView_)
        tableFooterView_->setFrame(CGRect(0, contentTop() + sectionsHeight(), w, tableFooterHeight_));
}

// ---- Reloading

void UITableView::reloadData() {
    auto self = shared_from_this();
    std::vector<Shown> leaving = std::move(shown_);
    shown_.clear();
    for (auto& sh : leaving) recycle(sh, true);
    std::vector<ShownSupplement> sups = std::move(supplements_);
    supplements_.clear();
    for (auto& s : sups) recycleSupplement(s);
    selected_.reset();
    touchedPath_.reset();
    heightCache_.clear();
    rebuildModel();
    setNeedsLayout();
    setNeedsDisplay();
}

void UITableView::reloadSections(const std::vector<qint64>& sections) {
    auto self = shared_from_this();
    if (needsReload_) rebuildModel();
    for (qint64 section : sections) {
        if (section < 0 || section >= qint64(sections_.size())) continue;
        std::vector<Shown> leaving;
        std::erase_if(shown_, [&](const Shown& sh) {
            if (sh.path.section() != section) return false;
            leaving.push_back(sh);
            return true;
        });
        for (auto& sh : leaving) recycle(sh, true);
        std::vector<ShownSupplement> sups;
        std::erase_if(supplements_, [&](const ShownSupplement& s) {
            if (s.section != section) return false;
            sups.push_back(s);
            return true;
        });
        for (auto& s : sups) recycleSupplement(s);
        for (auto it = heightCache_.begin(); it != heightCache_.end();) {
            it = it.key().section() == section ? heightCache_.erase(it) : std::next(it);
        }
        if (selected_ && selected_->section() == section) selected_.reset();
        measureSection(section, sections_[size_t(section)]);
    }
    recomputeOffsets();
    updateContentSize();
    setNeedsLayout();
}

void UITableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths) {
    auto self = shared_from_this();
    if (needsReload_) rebuildModel();
    for (const IndexPath& p : indexPaths) {
        if (!validPath(p)) continue;
        auto it = std::find_if(shown_.begin(), shown_.end(), [&](const Shown& sh) { return sh.path == p; });
        if (it != shown_.end()) {
            Shown sh = *it;
            shown_.erase(it);
            recycle(sh, true);
        }
        heightCache_.remove(p);
        askRowHeight(p, sections_[size_t(p.section())], false);
    }
    recomputeOffsets();
    updateContentSize();
    setNeedsLayout();
}

void UITableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths) {
    if (needsReload_) return reloadData();
    std::vector<IndexPath> sorted = indexPaths;
    std::sort(sorted.begin(), sorted.end());
    for (const IndexPath& p : sorted) {
        auto shift = [&](IndexPath q) {
            return q.section() == p.section() && q.row() >= p.row() ? IndexPath(q.section(), q.row() + 1) : q;
        };
        for (auto& sh : shown_) sh.path = shift(sh.path);
        if (selected_) selected_ = shift(*selected_);
        QHash<IndexPath, CGFloat> cache;
        for (auto it = heightCache_.cbegin(); it != heightCache_.cend(); ++it)
            cache.insert(shift(it.key()), it.value());
        heightCache_ = std::move(cache);
    }
    rebuildModel();
    setNeedsLayout();
}

void UITableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths) {
    if (needsReload_) return reloadData();
    auto self = shared_from_this();
    std::vector<IndexPath> sorted = indexPaths;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    for (const IndexPath& p : sorted) {
        auto it = std::find_if(shown_.begin(), shown_.end(), [&](const Shown& sh) { return sh.path == p; });
        if (it != shown_.end()) {
            Shown sh = *it;
            shown_.erase(it);
            recycle(sh, true);
        }
        if (selected_ && *selected_ == p) selected_.reset();
        heightCache_.remove(p);
        auto shift = [&](IndexPath q) {
            return q.section() == p.section() && q.row() > p.row() ? IndexPath(q.section(), q.row() - 1) : q;
        };
        for (auto& sh : shown_) sh.path = shift(sh.path);
        if (selected_) selected_ = shift(*selected_);
        QHash<IndexPath, CGFloat> cache;
        for (auto it2 = heightCache_.cbegin(); it2 != heightCache_.cend(); ++it2)
            cache.insert(shift(it2.key()), it2.value());
        heightCache_ = std::move(cache);
    }
    rebuildModel();
    setNeedsLayout();
}

// Sections move everything after them: rows keep their cells, selection and
// cached heights at their new section numbers; what a deleted section held is
// dropped.
void UITableView::insertSections(const std::vector<qint64>& sections) {
    if (needsReload_) return reloadData();
    std::vector<qint64> sorted = sections;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    auto moved = [&](qint64 section) {
        for (qint64 inserted : sorted)
            if (section >= inserted) ++section;
        return section;
    };
    for (auto& sh : shown_) sh.path = IndexPath(moved(sh.path.section()), sh.path.row());
    for (auto& sup : supplements_) sup.section = moved(sup.section);
    if (selected_) selected_ = IndexPath(moved(selected_->section()), selected_->row());
    if (touchedPath_) touchedPath_ = IndexPath(moved(touchedPath_->section()), touchedPath_->row());
    QHash<IndexPath, CGFloat> cache;
    for (auto it = heightCache_.cbegin(); it != heightCache_.cend(); ++it)
        cache.insert(IndexPath(moved(it.key().section()), it.key().row()), it.value());
    heightCache_ = std::move(cache);
    rebuildModel();
    setNeedsLayout();
    setNeedsDisplay();
}

void UITableView::deleteSections(const std::vector<qint64>& sections) {
    if (needsReload_) return reloadData();
    auto self = shared_from_this();
    std::vector<qint64> sorted = sections;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // The new number of a section, or -1 when it goes.
    auto moved = [&](qint64 section) {
        qint64 before = 0;
        for (qint64 deleted : sorted) {
            if (deleted == section) return qint64(-1);
            if (deleted < section) ++before;
        }
        return section - before;
    };
    std::vector<Shown> leaving;
    std::erase_if(shown_, [&](Shown& sh) {
        const qint64 to = moved(sh.path.section());
        if (to < 0) {
            leaving.push_back(sh);
            return true;
        }
        sh.path = IndexPath(to, sh.path.row());
        return false;
    });
    std::vector<ShownSupplement> sups;
    std::erase_if(supplements_, [&](ShownSupplement& sup) {
        const qint64 to = moved(sup.section);
        if (to < 0) {
            sups.push_back(sup);
            return true;
        }
        sup.section = to;
        return false;
    });
    auto movedPath = [&](const std::optional<IndexPath>& p) -> std::optional<IndexPath> {
        if (!p) return std::nullopt;
        const qint64 to = moved(p->section());
        if (to < 0) return std::nullopt;
        return IndexPath(to, p->row());
    };
    selected_ = movedPath(selected_);
    touchedPath_ = movedPath(touchedPath_);
    QHash<IndexPath, CGFloat> cache;
    for (auto it = heightCache_.cbegin(); it != heightCache_.cend(); ++it)
        if (const auto to = movedPath(it.key())) cache.insert(*to, it.value());
    heightCache_ = std::move(cache);
    for (auto& sh : leaving) recycle(sh, true);
    for (auto& sup : sups) recycleSupplement(sup);
    rebuildModel();
    setNeedsLayout();
    setNeedsDisplay();
}

// ---- Lookups

std::shared_ptr<UITableViewCell> UITableView::cellForRowAtIndexPath(const IndexPath& indexPath) {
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
    const CGFloat maxY = std::max(minY, contentSize().height + in.bottom - bounds().size.height);
    return std::clamp(y, minY, maxY);
}

void UITableView::scrollToRowAtIndexPath(const IndexPath& indexPath, UITableViewScrollPosition position,
                                         bool animated) {
    if (needsReload_) rebuildModel();
    if (!validPath(indexPath)) return;
    // Measure rows on an estimate up to the target so it lands where it is.
    Section& s = sections_[size_t(indexPath.section())];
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
            y = r.origin.y - in.top;
            break;
        case UITableViewScrollPosition::middle:
            y = r.origin.y + r.size.height / 2 - (h - in.bottom + in.top) / 2 - in.top;
            break;
        case UITableViewScrollPosition::bottom:
            y = r.origin.y + r.size.height - h + in.bottom;
            break;
        case UITableViewScrollPosition::none:
            if (r.origin.y < current + in.top)
                y = r.origin.y - in.top;
            else if (r.origin.y + r.size.height > current + h - in.bottom)
                y = r.origin.y + r.size.height - h + in.bottom;
            break;
    }
    y = clampedOffsetY(y);
    if (y != current) setContentOffset(CGPoint(contentOffset().x, y), animated);
}

void UITableView::jumpToSection(qint64 section) {
    const CGRect r = rectForSection(section);
    if (r.isNull()) return;
    setContentOffset(CGPoint(contentOffset().x, clampedOffsetY(r.origin.y - contentInset().top)), false);
}

// ---- Selection

void UITableView::selectRowAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated,
                                       UITableViewScrollPosition position) {
    if (selected_ && (!indexPath || *selected_ != *indexPath)) deselectRowAtIndexPath(*selected_, animated);
    if (!indexPath || !validPath(*indexPath)) return;
    selected_ = indexPath;
    for (const auto& sh : shown_) {
        if (sh.path == *indexPath) sh.cell->setSelected(true, animated);
    }
    if (position != UITableViewScrollPosition::none) scrollToRowAtIndexPath(*indexPath, position, animated);
}

void UITableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool animated) {
    if (selected_ && *selected_ == indexPath) selected_.reset();
    for (const auto& sh : shown_) {
        if (sh.path == indexPath) sh.cell->setSelected(false, animated);
    }
}

void UITableView::userSelect(const IndexPath& path) {
    auto self = shared_from_this();
    auto d = tableDelegate();
    IndexPath target = path;
    if (d) {
        if (auto answer = d->willSelectRowAtIndexPath(*this, path)) {
            if (!*answer) return;
            target = **answer;
        }
    }
    if (!validPath(target)) return;
    if (selected_ && *selected_ != target) {
        const IndexPath old = *selected_;
        deselectRowAtIndexPath(old, false);
        if (d) d->didDeselectRowAtIndexPath(*this, old);
    }
    selected_ = target;
    for (const auto& sh : shown_) {
        if (sh.path == target) sh.cell->setSelected(true);
    }
    if (d) d->didSelectRowAtIndexPath(*this, target);
}

UITableViewCell* UITableView::cellForTouch(const UITouch& touch) const {
    auto v = touch.view();
    for (UIView* p = v.get(); p; p = p->superview()) {
        if (p->superview() == this) {
            auto* cell = dynamic_cast<UITableViewCell*>(p);
            return cell && indexPathForCell(*cell) ? cell : nullptr;
        }
    }
    return nullptr;
}

void UITableView::touchesBegan(const UITouches& touches, UIEvent*) {
    touchedPath_.reset();
    touchedCell_.reset();
    if (touches.empty()) return;
    // A touch while a row shows its swipe buttons only closes them.
    bool open = false;
    for (const auto& sh : shown_) open = open || sh.cell->swipeOffset() > 0;
    if (open) {
        hideSwipeButtons(true);
        return;
    }
    if (!allowsSelection_) return;
    UITableViewCell* cell = cellForTouch(*touches.front());
    if (!cell) return;
    touchedPath_ = indexPathForCell(*cell);
    touchedCell_ = std::static_pointer_cast<UITableViewCell>(cell->shared_from_this());
    cell->setHighlighted(true);
}

void UITableView::touchesMoved(const UITouches&, UIEvent*) {}

void UITableView::touchesEnded(const UITouches&, UIEvent*) {
    auto cell = touchedCell_.lock();
    const auto path = touchedPath_;
    touchedPath_.reset();
    touchedCell_.reset();
    if (!cell || !path) return;
    cell->setHighlighted(false);
    // Only when the same cell still shows the same row.
    if (indexPathForCell(*cell) != path) return;
    userSelect(*path);
}

void UITableView::touchesCancelled(const UITouches&, UIEvent*) {
    if (auto cell = touchedCell_.lock()) cell->setHighlighted(false);
    touchedPath_.reset();
    touchedCell_.reset();
}

// ---- Separators

void UITableView::setSeparatorStyle(UITableViewCellSeparatorStyle style) {
    separatorStyle_ = style;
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
    const CGFloat step = rowHeight_ > 0 ? rowHeight_ : 44;
    const CGFloat left = std::max(separatorInset_.left, layoutMargins_.left);
    const CGFloat width = b.size.width - left - separatorInset_.right;
    if (width <= 0) return;
    const CGFloat h = hairline();
    for (CGFloat y = contentTop() + sectionsHeight() + step; y - step < b.origin.y + b.size.height;
         y += step) {
        if (y < b.origin.y) continue;
        painter.fillRect(QRectF(left, y - h, width, h), separatorColor_.toQColor());
    }
}

// ---- Section index

void UITableView::setSectionIndexColor(const UIColor& color) {
    sectionIndexColor_ = color;
    if (index_) index_->updateColors();
}

void UITableView::setSectionIndexBackgroundColor(const UIColor& color) {
    sectionIndexBackgroundColor_ = color;
    if (index_) index_->setBackgroundColor(color);
}

void UITableView::reloadSectionIndexTitles() {
    auto ds = dataSource();
    const QStringList titles =
        ds ? ds->sectionIndexTitlesForTableView(*this).value_or(QStringList()) : QStringList();
    if (titles.isEmpty()) {
        if (index_) index_->removeFromSuperview();
        index_.reset();
        return;
    }
    if (!index_) {
        index_ = UITableViewIndex::create(std::static_pointer_cast<UITableView>(shared_from_this()));
        addSubview(index_);
    }
    index_->setBackgroundColor(sectionIndexBackgroundColor_);
    index_->setTitles(titles);
    layoutIndex();
}

void UITableView::layoutIndex() {
    if (!index_) return;
    const CGRect b = bounds();
    const UIEdgeInsets in = contentInset();
    const CGFloat h =
        std::max<CGFloat>(0, b.size.height - std::max<CGFloat>(0, in.top) - std::max<CGFloat>(0, in.bottom));
    index_->setFrame(CGRect(b.origin.x + b.size.width - UITableViewIndex::width,
                            b.origin.y + std::max<CGFloat>(0, in.top), UITableViewIndex::width, h));
    if (subviews().back() != index_) bringSubviewToFront(index_.get());
}

void UITableView::indexTouched(qint64 index, const QString& title) {
    auto ds = dataSource();
    const qint64 section = ds ? ds->sectionForSectionIndexTitle(*this, title, index).value_or(index) : index;
    if (section >= 0 && section < numberOfSections()) jumpToSection(section);
}

// ---- Template-cell heights

UITableViewCell* UITableView::templateCell(const QString& identifier) {
    auto it = templates_.constFind(identifier);
    if (it != templates_.constEnd()) return it->get();
    auto f = cellFactories_.constFind(identifier);
    if (f == cellFactories_.constEnd()) {
        qCWarning(logUi) << "no cell registered for template" << identifier;
        return nullptr;
    }
    auto cell = (*f)(identifier);
    if (!cell) return nullptr;
    cell->setReuseIdentifier(identifier);
    templates_.insert(identifier, cell);
    return cell.get();
}

void UITableView::setTemplateUsesFrameLayout(const QString& identifier, bool frameLayout) {
    templateFrameLayout_.insert(identifier, frameLayout);
}

CGFloat UITableView::measureTemplate(UITableViewCell& cell, const Configure& configure) {
    const CGFloat w =
        bounds().size.width > 0 ? bounds().size.width : UIScreen::mainScreen().bounds().size.width;
    cell.prepareForReuse();
    cell.setFrame(CGRect(0, 0, w, cell.bounds().size.height));
    if (configure) configure(cell);
    cell.setNeedsLayout();
    cell.layoutIfNeeded();
    const CGFloat separator = separatorStyle_ == UITableViewCellSeparatorStyle::none ? 0 : hairline();
    if (templateFrameLayout_.value(cell.reuseIdentifier(), false))
        return cell.sizeThatFits(CGSize(w, 0)).height;
    return cell.contentView()->fittingSizeAtWidth(cell.contentView()->bounds().size.width).height + separator;
}

CGFloat UITableView::heightForCellWithIdentifier(const QString& identifier, const IndexPath& cacheKey,
                                                 const Configure& configure) {
    const CGFloat w = bounds().size.width;
    if (w != heightCacheWidth_) {
        heightCache_.clear();
        heightCacheWidth_ = w;
    }
    auto it = heightCache_.constFind(cacheKey);
    if (it != heightCache_.constEnd()) return *it;
    const CGFloat h = heightForCellWithIdentifier(identifier, configure);
    heightCache_.insert(cacheKey, h);
    return h;
}

CGFloat UITableView::heightForCellWithIdentifier(const QString& identifier, const Configure& configure) {
    UITableViewCell* cell = templateCell(identifier);
    if (!cell) return 0;
    return measureTemplate(*cell, configure);
}

void UITableView::invalidateHeightCache() {
    heightCache_.clear();
}
void UITableView::invalidateHeightCache(const IndexPath& indexPath) {
    heightCache_.remove(indexPath);
}
bool UITableView::hasCachedHeight(const IndexPath& indexPath) const {
    return heightCache_.contains(indexPath);
}

// ---- Swipe buttons

void UITableView::hideSwipeButtons(bool animated, const UITableViewCell* except) {
    std::vector<std::shared_ptr<UITableViewCell>> cells;
    for (const auto& sh : shown_) {
        if (sh.cell.get() != except &&
            (sh.cell->swipeOffset() > 0 || sh.cell->swipeState() != UITableViewCellSwipeState::none)) {
            cells.push_back(sh.cell);
        }
    }
    for (const auto& c : cells) c->hideSwipe(animated);
}
