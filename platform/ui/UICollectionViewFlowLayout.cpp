/*
 * Turns per-section counts, sizes and spacings into one ordered list of element attributes, then
 * answers every layout question from that list. Setters and invalidateLayout only mark the list
 * stale; computed() rebuilds it through compute() on the first question afterwards, so
 * prepareLayout itself does no work. compute() walks the sections in order, moving one running
 * position along the scroll direction past header, top inset, lines, bottom inset and footer. It
 * records for each element the extent of its line, which only grows, so a rectangle query finds
 * its first candidate by binary search. lineItemOffsets is the hook that places items along a
 * line.
 */
#include "platform/ui/UICollectionViewFlowLayout.h"

#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewDelegate.h"

#include <algorithm>
#include <cmath>

namespace {

// Sums of unrounded text widths land a hair off an exact fit; a line takes an
// item whose end is within this of the line's end.
constexpr CGFloat fitTolerance = 1e-6;

// Maps NaN, infinities, zero and negatives to 0, so a bad size from the delegate or a property
// gives a zero-length element instead of corrupting the running position.
CGFloat sane(CGFloat v) {
    return std::isfinite(v) && v > 0 ? v : 0;
}
CGSize sane(CGSize s) {
    return {sane(s.width), sane(s.height)};
}

}  // namespace

// Replaced whole by each compute(); `all`, `mainStart` and `mainEnd` always grow together, and the
// per-section vectors hold indices into `all`.
struct UICollectionViewFlowLayout::Computed {
    // Every element in layout order; mainStart/mainEnd are the extents along
    // the scroll direction of the element's line (its own for headers and
    // footers), both non-decreasing, for the rectangle search.
    std::vector<UICollectionViewLayoutAttributes> all;
    // Items on one line all get the line's start and end, not their own, which keeps both vectors
    // non-decreasing even when items of different lengths are centred in the line.
    std::vector<CGFloat> mainStart;
    std::vector<CGFloat> mainEnd;
    std::vector<std::vector<int>> items;  // per section: index into `all`
    std::vector<int> headers;             // per section: index or -1
    std::vector<int> footers;
    CGSize contentSize;
};

// Built with new because the constructor is protected, which std::make_shared cannot reach.
std::shared_ptr<UICollectionViewFlowLayout> UICollectionViewFlowLayout::create() {
    return std::shared_ptr<UICollectionViewFlowLayout>(new UICollectionViewFlowLayout);
}

UICollectionViewFlowLayout::UICollectionViewFlowLayout() = default;
UICollectionViewFlowLayout::~UICollectionViewFlowLayout() = default;

void UICollectionViewFlowLayout::setScrollDirection(UICollectionViewScrollDirection direction) {
    // An unchanged value returns early, so setting a property to its current value never
    // invalidates.
    if (scrollDirection_ == direction) return;
    scrollDirection_ = direction;
    invalidateLayout();
}

void UICollectionViewFlowLayout::setItemSize(CGSize size) {
    if (itemSize_ == size) return;
    itemSize_ = size;
    invalidateLayout();
}

void UICollectionViewFlowLayout::setMinimumLineSpacing(CGFloat spacing) {
    if (minimumLineSpacing_ == spacing) return;
    minimumLineSpacing_ = spacing;
    invalidateLayout();
}

void UICollectionViewFlowLayout::setMinimumInteritemSpacing(CGFloat spacing) {
    if (minimumInteritemSpacing_ == spacing) return;
    minimumInteritemSpacing_ = spacing;
    invalidateLayout();
}

void UICollectionViewFlowLayout::setSectionInset(const UIEdgeInsets& inset) {
    if (sectionInset_ == inset) return;
    sectionInset_ = inset;
    invalidateLayout();
}

void UICollectionViewFlowLayout::setHeaderReferenceSize(CGSize size) {
    if (headerReferenceSize_ == size) return;
    headerReferenceSize_ = size;
    invalidateLayout();
}

void UICollectionViewFlowLayout::setFooterReferenceSize(CGSize size) {
    if (footerReferenceSize_ == size) return;
    footerReferenceSize_ = size;
    invalidateLayout();
}

void UICollectionViewFlowLayout::invalidateLayout() {
    // Settings changed inside a subclass's prepareLayout still count: the
    // lines are computed lazily on the first question after it.
    dirty_ = true;
    // The base may drop the call while preparing or while detached from a collection view; dirty_
    // is already set, so the next question recomputes either way.
    UICollectionViewLayout::invalidateLayout();
}

void UICollectionViewFlowLayout::prepareLayout() {
    // Only marks the list stale; the work happens in computed() on the next question, after any
    // settings a subclass makes in its own prepareLayout.
    dirty_ = true;
}

UICollectionViewFlowLayout::Computed& UICollectionViewFlowLayout::computed() {
    // A missing list also triggers compute, so a question asked before any prepareLayout still
    // gets an answer.
    if (dirty_ || !computed_) compute();
    return *computed_;
}

std::vector<CGFloat> UICollectionViewFlowLayout::lineItemOffsets(const std::vector<CGFloat>& lengths,
                                                                 CGFloat available, CGFloat) const {
    std::vector<CGFloat> offsets(lengths.size());
    // A lone item is centred; example: available 300 and length 100 give offset 100, and an item
    // longer than the line is clamped to offset 0.
    if (lengths.size() == 1) {
        offsets[0] = std::max<CGFloat>(0, (available - lengths[0]) / 2);
        return offsets;
    }
    CGFloat total = 0;
    for (CGFloat l : lengths) total += l;
    // The gap shares out all leftover length, so the first item starts at 0 and the last ends at
    // `available`; example: available 300 and lengths 80, 80, 80 give total 240, gap 30 and
    // offsets 0, 110, 220.
    const CGFloat gap = (available - total) / CGFloat(lengths.size() - 1);
    CGFloat x = 0;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        offsets[i] = x;
        x += lengths[i] + gap;
    }
    return offsets;
}

void UICollectionViewFlowLayout::compute() {
    // Cleared first and an empty Computed installed, so without a collection view every query
    // answers from empty vectors and a zero content size.
    dirty_ = false;
    computed_ = std::make_unique<Computed>();
    Computed& c = *computed_;
    UICollectionView* cv = collectionView();
    if (!cv) return;
    // Kept for shouldInvalidateLayoutForBoundsChange, which compares sizes only.
    preparedBoundsSize_ = cv->bounds().size;

    const bool vertical = scrollDirection_ == UICollectionViewScrollDirection::vertical;
    auto mainOf = [vertical](CGSize s) { return vertical ? s.height : s.width; };
    auto crossOf = [vertical](CGSize s) { return vertical ? s.width : s.height; };
    auto rect = [vertical](CGFloat main, CGFloat cross, CGFloat mainLen, CGFloat crossLen) {
        return vertical ? CGRect(cross, main, crossLen, mainLen) : CGRect(main, cross, mainLen, crossLen);
    };

    const UIEdgeInsets ci = cv->contentInset();
    const CGSize bounds = cv->bounds().size;
    // The line length before section insets; clamped at 0 so a content inset wider than the view
    // cannot make it negative.
    const CGFloat crossExtent = std::max<CGFloat>(
        0, vertical ? bounds.width - ci.left - ci.right : bounds.height - ci.top - ci.bottom);
    // A delegate that is not the flow-layout kind gives null here, and every value below then
    // comes from the properties.
    auto delegate = std::dynamic_pointer_cast<UICollectionViewDelegateFlowLayout>(cv->collectionDelegate());

    const qint64 sections = cv->numberOfSections();
    c.items.resize(std::size_t(sections));
    c.headers.assign(std::size_t(sections), -1);
    c.footers.assign(std::size_t(sections), -1);
    CGFloat pos = 0;

    // Appends to the three parallel vectors together and returns the new element's index into
    // `all`.
    auto addElement = [&](UICollectionViewLayoutAttributes a, CGFloat start, CGFloat end) {
        c.all.push_back(std::move(a));
        c.mainStart.push_back(start);
        c.mainEnd.push_back(end);
        return int(c.all.size() - 1);
    };
    auto supplementary = [&](const QString& kind, qint64 section, CGSize ref) {
        const CGFloat len = mainOf(sane(ref));
        // A zero or invalid length along the scroll direction means no element: the caller stores
        // -1 and the position does not advance.
        if (len <= 0) return -1;
        // The frame starts at cross position 0 and spans the whole crossExtent, ignoring the
        // section inset; item 0 in the index path is what the supplementary lookup requires.
        const int index = addElement(UICollectionViewLayoutAttributes::forSupplementaryView(
                                         kind, IndexPath(section, 0), rect(pos, 0, len, crossExtent)),
                                     pos, pos + len);
        pos += len;
        return index;
    };

    for (qint64 s = 0; s < sections; ++s) {
        CGSize headerSize = headerReferenceSize_;
        CGSize footerSize = footerReferenceSize_;
        UIEdgeInsets inset = sectionInset_;
        CGFloat lineSpacing = minimumLineSpacing_;
        CGFloat interSpacing = minimumInteritemSpacing_;
        if (delegate) {
            if (auto v = delegate->referenceSizeForHeaderInSection(*cv, *this, s)) headerSize = *v;
            if (auto v = delegate->referenceSizeForFooterInSection(*cv, *this, s)) footerSize = *v;
            if (auto v = delegate->insetForSectionAtIndex(*cv, *this, s)) inset = *v;
            if (auto v = delegate->minimumLineSpacingForSectionAtIndex(*cv, *this, s)) lineSpacing = *v;
            if (auto v = delegate->minimumInteritemSpacingForSectionAtIndex(*cv, *this, s)) interSpacing = *v;
        }
        // The scroll-direction parts of the section inset move the running position; the cross
        // parts shrink and offset each line.
        const CGFloat mainBefore = vertical ? inset.top : inset.left;
        const CGFloat mainAfter = vertical ? inset.bottom : inset.right;
        const CGFloat crossBefore = vertical ? inset.left : inset.top;
        const CGFloat crossAfter = vertical ? inset.right : inset.bottom;
        // May be negative; the gathering loop still takes each line's first item, so every item
        // then gets a line of its own.
        const CGFloat available = crossExtent - crossBefore - crossAfter;

        c.headers[std::size_t(s)] = supplementary(UICollectionElementKindSectionHeader, s, headerSize);
        pos += mainBefore;

        // All sizes are read first so that each line can be judged before any of its items is
        // placed.
        const qint64 count = cv->numberOfItemsInSection(s);
        std::vector<CGSize> sizes;
        sizes.reserve(std::size_t(count));
        for (qint64 i = 0; i < count; ++i) {
            CGSize size = itemSize_;
            if (delegate) {
                if (auto v = delegate->sizeForItemAtIndexPath(*cv, *this, IndexPath(s, i))) size = *v;
            }
            sizes.push_back(sane(size));
        }

        auto& sectionItems = c.items[std::size_t(s)];
        sectionItems.reserve(sizes.size());
        std::size_t first = 0;
        bool firstLine = true;
        while (first < sizes.size()) {
            // Gather one line.
            std::size_t end = first + 1;
            CGFloat used = crossOf(sizes[first]);
            // Example: available 300, spacing 10, items 100 long: 100, then 210 fits, then 320
            // does not, so two items per line.
            while (end < sizes.size() &&
                   used + interSpacing + crossOf(sizes[end]) <= available + fitTolerance) {
                used += interSpacing + crossOf(sizes[end]);
                ++end;
            }
            // Line spacing goes only between lines of a section, never before the first.
            if (!firstLine) pos += lineSpacing;
            firstLine = false;
            std::vector<CGFloat> lengths;
            CGFloat lineMain = 0;
            for (std::size_t i = first; i < end; ++i) {
                lengths.push_back(crossOf(sizes[i]));
                lineMain = std::max(lineMain, mainOf(sizes[i]));
            }
            const std::vector<CGFloat> offsets = lineItemOffsets(lengths, available, interSpacing);
            for (std::size_t i = first; i < end; ++i) {
                const CGFloat itemMain = mainOf(sizes[i]);
                // A hook that returns fewer offsets than items leaves the rest at offset 0.
                const CGFloat offset = i - first < offsets.size() ? offsets[i - first] : 0;
                auto a = UICollectionViewLayoutAttributes::forCell(
                    IndexPath(s, qint64(i)),
                    rect(pos + (lineMain - itemMain) / 2, crossBefore + offset, itemMain, crossOf(sizes[i])));
                // Recorded with the line's extent, not the item's, to keep the search vectors
                // ordered.
                sectionItems.push_back(addElement(std::move(a), pos, pos + lineMain));
            }
            pos += lineMain;
            first = end;
        }

        pos += mainAfter;
        c.footers[std::size_t(s)] = supplementary(UICollectionElementKindSectionFooter, s, footerSize);
    }
    // The cross size is the inset-reduced view extent; the main size is the final running
    // position, which includes the last footer.
    c.contentSize = vertical ? CGSize(crossExtent, pos) : CGSize(pos, crossExtent);
}

CGSize UICollectionViewFlowLayout::collectionViewContentSize() {
    return computed().contentSize;
}

std::vector<UICollectionViewLayoutAttributes> UICollectionViewFlowLayout::layoutAttributesForElementsInRect(
    const CGRect& rect) {
    std::vector<UICollectionViewLayoutAttributes> result;
    // A null rectangle answers empty without computing the layout.
    if (rect.isNull()) return result;
    Computed& c = computed();
    const bool vertical = scrollDirection_ == UICollectionViewScrollDirection::vertical;
    const CGFloat lo = vertical ? rect.minY() : rect.minX();
    const CGFloat hi = vertical ? rect.maxY() : rect.maxX();
    // Finds the first element whose line ends at or after the rectangle's start; the loop stops at
    // the first line starting past its end, and intersects then filters on the cross axis and each
    // element's own frame.
    auto it = std::partition_point(c.mainEnd.begin(), c.mainEnd.end(), [lo](CGFloat e) { return e < lo; });
    for (auto i = std::size_t(it - c.mainEnd.begin()); i < c.all.size() && c.mainStart[i] <= hi; ++i) {
        if (rect.intersects(c.all[i].frame)) result.push_back(c.all[i]);
    }
    return result;
}

std::optional<UICollectionViewLayoutAttributes>
UICollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(const IndexPath& indexPath) {
    Computed& c = computed();
    // Out-of-range sections or items answer none rather than indexing past the vectors.
    if (indexPath.section() < 0 || indexPath.section() >= qint64(c.items.size())) return std::nullopt;
    const auto& items = c.items[std::size_t(indexPath.section())];
    if (indexPath.item() < 0 || indexPath.item() >= qint64(items.size())) return std::nullopt;
    return c.all[std::size_t(items[std::size_t(indexPath.item())])];
}

std::optional<UICollectionViewLayoutAttributes>
UICollectionViewFlowLayout::layoutAttributesForSupplementaryViewOfKind(const QString& kind,
                                                                       const IndexPath& indexPath) {
    Computed& c = computed();
    // headers and footers always have the same size, so one check covers both; only item 0 can
    // carry a header or footer.
    if (indexPath.section() < 0 || indexPath.section() >= qint64(c.headers.size()) || indexPath.item() != 0) {
        return std::nullopt;
    }
    int index = -1;
    if (kind == UICollectionElementKindSectionHeader) index = c.headers[std::size_t(indexPath.section())];
    if (kind == UICollectionElementKindSectionFooter) index = c.footers[std::size_t(indexPath.section())];
    // An unknown kind leaves -1, as does a section whose header or footer had zero length.
    if (index < 0) return std::nullopt;
    return c.all[std::size_t(index)];
}

bool UICollectionViewFlowLayout::shouldInvalidateLayoutForBoundsChange(const CGRect& newBounds) {
    // Scrolling moves only the origin, so it never recomputes the lines; a resize does.
    return newBounds.size != preparedBoundsSize_;
}
