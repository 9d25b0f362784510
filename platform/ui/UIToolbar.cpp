/*
 * Lays out bar button items in one horizontal row, each item shown through the view it supplies.
 * setItems swaps the managed subviews and asks for layout. layoutSubviews makes two passes over
 * the items. The first adds up the margins, fixed spaces, item widths and gaps, then splits the
 * width left over evenly among the flexible spaces. The second pass walks left to right and places
 * each item's view, centred vertically. drawRect adds a thin grey line along the top edge.
 */
#include "platform/ui/UIToolbar.h"

#include "platform/ui/UIBarButtonItem.h"

#include <QtGui/QPainter>

std::shared_ptr<UIToolbar> UIToolbar::create(const CGRect& frame) {
    CGRect f = frame;
    // A zero or negative height takes the bar's standard 44, so a frame of 320 x 0 becomes 320 x
    // 44. The width is kept as given.
    if (f.size.height <= 0) f.size.height = 44;
    return std::shared_ptr<UIToolbar>(new UIToolbar(f));
}

UIToolbar::UIToolbar(const CGRect& frame) : UIView(frame) {
    setBackgroundColor(UIColor::colorWithRed(247 / 255.0, 247 / 255.0, 247 / 255.0));
}

void UIToolbar::setItems(std::vector<std::shared_ptr<UIBarButtonItem>> items, bool) {
    // Views of the old items are detached before the list is replaced, so none linger as subviews.
    // Null items, or items with no view, stay in items_ and still take part in layout, but get no
    // subview.
    for (const auto& v : views_) v->removeFromSuperview();
    views_.clear();
    items_ = std::move(items);
    for (const auto& item : items_) {
        if (auto v = item ? item->view() : nullptr) {
            views_.push_back(v);
            addSubview(v);
        }
    }
    setNeedsLayout();
}

void UIToolbar::layoutSubviews() {
    const CGRect b = bounds();
    // Both margins count as fixed width. Example: width 320 with items [fixed space 20, flexible,
    // a 50-wide button] gives fixed = 24 + 20 + 50 = 94 and share = 226. The button then lands at
    // x = 12 + 20 + 226 = 258 and ends at 308, leaving the 12 pt right margin.
    CGFloat fixed = 2 * margin;
    int flexible = 0;
    bool previousWasItem = false;
    for (const auto& item : items_) {
        if (!item) continue;
        if (item->isFlexibleSpace()) {
            ++flexible;
            previousWasItem = false;
        } else if (item->isFixedSpace()) {
            fixed += item->width();
            previousWasItem = false;
        } else {
            // The 8 pt gap is added only between two real items in a row. A space of either kind
            // resets previousWasItem, so a space brings no gap on either side.
            fixed += item->barSize().width + (previousWasItem ? spacing : 0);
            previousWasItem = true;
        }
    }
    // When the content overflows, the share is clamped to 0 rather than going negative, so items
    // run past the right edge instead of overlapping. With no flexible spaces, items stay
    // left-aligned from the margin.
    const CGFloat share = flexible > 0 ? std::max<CGFloat>(0, (b.size.width - fixed) / flexible) : 0;
    CGFloat x = margin;
    previousWasItem = false;
    for (const auto& item : items_) {
        if (!item) continue;
        if (item->isFlexibleSpace()) {
            x += share;
            previousWasItem = false;
        } else if (item->isFixedSpace()) {
            x += item->width();
            previousWasItem = false;
        } else {
            if (previousWasItem) x += spacing;
            const CGSize s = item->barSize();
            if (auto v = item->view())
                v->setFrame(CGRect(x, (b.size.height - s.height) / 2, s.width, s.height));
            x += s.width;
            previousWasItem = true;
        }
    }
}

void UIToolbar::drawRect(QPainter& painter) {
    // A 0.5 pt line spans the full width at y = 0. It is painted over the background that
    // paintSelf fills before calling drawRect.
    painter.fillRect(QRectF(0, 0, bounds().size.width, 0.5), QColor(178, 178, 178));
}
