// UITableView: the selected row, set by the program or by a touch.
#include "platform/ui/UITableView.h"

#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UITouch.h"

// ---- Selection

void UITableView::selectRowAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated,
                                       UITableViewScrollPosition position) {
    // A different row, or no row at all, is deselected first. Passing an empty optional only
    // deselects.
    if (selected_ && (!indexPath || *selected_ != *indexPath)) deselectRowAtIndexPath(*selected_, animated);
    // An invalid path returns here, after any old selection has already been cleared.
    if (!indexPath || !validPath(*indexPath)) return;
    selected_ = indexPath;
    // Only cells that are shown now are marked selected here.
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
    // Keeps the table alive while delegate code runs.
    auto self = shared_from_this();
    auto d = tableDelegate();
    IndexPath target = path;
    if (d) {
        // No answer keeps the touched path. An empty inner optional refuses the selection. Any
        // other answer redirects it to another row.
        if (auto answer = d->willSelectRowAtIndexPath(*this, path)) {
            if (!*answer) return;
            target = **answer;
        }
    }
    // A redirected row must also exist, or nothing changes.
    if (!validPath(target)) return;
    // Selecting the row already selected sends no deselect, but didSelect is still sent.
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
    // The walk goes up from the touched view to the table's direct child, which is the only
    // ancestor tested for being a cell.
    for (UIView* p = v.get(); p; p = p->superview()) {
        if (p->superview() == this) {
            auto* cell = dynamic_cast<UITableViewCell*>(p);
            // The cell counts only if it currently shows a row.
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
    // Checks whether any shown cell has been swiped open.
    for (const auto& sh : shown_) open = open || sh.cell->swipeOffset() > 0;
    if (open) {
        hideSwipeButtons(true);
        return;
    }
    if (!allowsSelection_) return;
    UITableViewCell* cell = cellForTouch(*touches.front());
    if (!cell) return;
    touchedPath_ = indexPathForCell(*cell);
    // touchedCell_ is a weak reference, so a cell recycled and freed during the touch is simply
    // not found at the end.
    touchedCell_ = std::static_pointer_cast<UITableViewCell>(cell->shared_from_this());
    cell->setHighlighted(true);
}

void UITableView::touchesMoved(const UITouches&, UIEvent*) {}

void UITableView::touchesEnded(const UITouches&, UIEvent*) {
    auto cell = touchedCell_.lock();
    // The path is copied before the touch state is cleared.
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
