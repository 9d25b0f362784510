/*
 * Runs the grid of chosen categories on CategoryBaseView, in two modes. Outside edit mode, a tap
 * marks one button and reports its index. In edit mode, buttons can be deleted or dragged, and
 * only type 1 buttons act as drop targets. When the list is set or the mode switched, buttons
 * below the data source's fixed count get type 2 and a clear background. A drag runs begin,
 * moving, then moved: moving renumbers neighbours and re-sorts buttons_ so each position equals
 * its index, and moved reports the start and end index to the delegate.
 */
#include "feed/views/SelectedView.h"

#include "feed/views/CategoryButton.h"
#include "feed/views/SelectedViewDelegate.h"
#include "platform/foundation/WeakGuard.h"
#include "widgets/Palette.h"

#include <algorithm>

std::shared_ptr<SelectedView> SelectedView::create(const CGRect& frame) {
    return std::shared_ptr<SelectedView>(new SelectedView(frame));
}

SelectedView::SelectedView(const CGRect& frame) : CategoryBaseView(frame) {}

SelectedView::~SelectedView() = default;

std::weak_ptr<CategoryButtonDelegate> SelectedView::selfAsButtonDelegate() {
    return std::static_pointer_cast<SelectedView>(sharedView());
}

qint64 SelectedView::maxNoEditCount() const {
    if (auto source = selectedViewDataSource())
        if (auto n = source->selectedViewMaxNoEditCount()) return *n;
    // No data source or no answer means 0, so no button is fixed.
    return 0;
}

void SelectedView::setDataList(SharedRoleTypeList list) {
    CategoryBaseView::setDataList(std::move(list));
    const qint64 fixed = maxNoEditCount();
    for (const auto& button : buttons_) {
        if (button->index() < fixed) {
            button->setBackgroundColor(palette::clear());
            button->setType(2);
        } else {
            // Edit mode stays on, but the new buttons show no marks until it
            // is switched again.
            button->setType(0);
            button->setDelegate(selfAsButtonDelegate());
        }
    }
    // The old buttons are gone, so the marked one is forgotten too.
    selectedButton_.reset();
}

std::shared_ptr<CategoryButton> SelectedView::createButtonAtIndex(
    qint64 index, const std::shared_ptr<RoleTypeModel>& data) {
    auto button = CategoryBaseView::createButtonAtIndex(index, data);
    button->setDelegate(selfAsButtonDelegate());
    if (isEdit_) button->setType(1);
    return button;
}

void SelectedView::setIsEdit(bool edit) {
    isEdit_ = edit;
    const qint64 fixed = maxNoEditCount();
    for (const auto& button : buttons_) {
        // With a fixed count of 2 and five buttons, indexes 0 and 1 stay type 2, and indexes 2 to
        // 4 switch between 1 and 0.
        if (button->index() < fixed) {
            button->setBackgroundColor(palette::clear());
            button->setType(2);
        } else {
            button->setType(edit ? 1 : 0);
            button->setDelegate(selfAsButtonDelegate());
        }
    }
}

void SelectedView::highlight(const std::shared_ptr<CategoryButton>& button) {
    // At most one button is marked: the old one is cleared first, and null just clears.
    if (selectedButton_) selectedButton_->setSelected(false);
    selectedButton_ = button;
    if (selectedButton_) selectedButton_->setSelected(true);
}

void SelectedView::buttonClick(CategoryButton& button) {
    // Taps only mark buttons outside edit mode.
    if (isEdit_) return;
    auto it =
        std::find_if(buttons_.begin(), buttons_.end(), [&](const auto& b) { return b.get() == &button; });
    if (it == buttons_.end()) return;
    // Held so the grid outlives a delegate that drops it while handling the tap.
    auto keep = sharedView();
    highlight(*it);
    if (auto d = selectedViewDetegate()) d->selectedViewDidSelectedButtonIndex(button.index());
}

void SelectedView::defaultSelectedButtonAtIndex(qint64 index) {
    // An index outside the buttons clears the mark.
    if (index < 0 || index >= qint64(buttons_.size())) {
        highlight(nullptr);
        return;
    }
    highlight(buttons_[std::size_t(index)]);
}

qint64 SelectedView::currentSelectedIndex() const {
    // The index of the first selected button, or -1 when none is.
    for (const auto& button : buttons_)
        if (button->isSelected()) return button->index();
    return -1;
}

Implemented SelectedView::categoryButtonDeleting(CategoryButton& button) {
    auto d = selectedViewDetegate();
    // Needs edit mode and a delegate that answers deletes; otherwise the delete is still reported
    // as handled and nothing changes.
    if (!isEdit_ || !d || !d->answersSelectedViewDidDeletedButtonIndex()) return Implemented::yes;
    auto keep = sharedView();
    const qint64 index = button.index();
    // Cleared first so the mark never points at a removed button.
    if (selectedButton_.get() == &button) selectedButton_.reset();
    takeOutButton(button);
    removeAnimationFromIndex(index);
    d->selectedViewDidDeletedButtonIndex(index);
    return Implemented::yes;
}

Implemented SelectedView::categoryButtonBeginMove(CategoryButton& button) {
    // Kept until the drop, when it is reported as the move's start.
    moveFromIndex_ = button.index();
    return Implemented::yes;
}

// Dragging forward from 1 to 3: the buttons at positions 2 and 3 drop to indexes 1 and 2 and slide
// into those slots, freeing slot 3.
void SelectedView::forwardFrom(qint64 to, qint64 from) {
    for (qint64 i = from + 1; i <= to && i < qint64(buttons_.size()); ++i) {
        auto& b = buttons_[std::size_t(i)];
        b->setIndex(b->index() - 1);
        b->setFrame(rectForButtonOfIndex(b->index()));
    }
}

// Dragging back from 3 to 1: the buttons at positions 1 and 2 rise to indexes 2 and 3, freeing
// slot 1.
void SelectedView::backForwardFrom(qint64 to, qint64 from) {
    for (qint64 i = std::max<qint64>(to, 0); i < from && i < qint64(buttons_.size()); ++i) {
        auto& b = buttons_[std::size_t(i)];
        b->setIndex(b->index() + 1);
        b->setFrame(rectForButtonOfIndex(b->index()));
    }
}

Implemented SelectedView::categoryButtonIsMoving(CategoryButton& button) {
    const CGRect dragged = button.frame();
    qint64 target = -1;
    for (const auto& other : buttons_) {
        if (other.get() == &button || other->type() != 1) continue;
        const CGRect theirs = other->frame();
        const CGRect overlap = dragged.intersection(theirs);
        const CGFloat covered = overlap.isEmpty() ? 0 : overlap.size.width * overlap.size.height;
        // The target is the first other type 1 button more than half covered: an 80 by 30 button
        // covered by 50 by 30 gives 3000 against 2400, so it is hit.
        if (2 * covered > theirs.size.width * theirs.size.height) {
            target = other->index();
            break;
        }
    }
    const qint64 from = button.index();
    // No hit, index 0 and the button's own slot all leave the order unchanged.
    if (target < 1 || target == from) return Implemented::yes;
    UIView::animate(slideDuration, [&] {
        if (target > from)
            forwardFrom(target, from);
        else
            backForwardFrom(target, from);
    });
    button.setIndex(target);
    // Re-sorted by index so each position matches its index again; the next moving call relies on
    // that in forwardFrom and backForwardFrom.
    std::stable_sort(buttons_.begin(), buttons_.end(),
                     [](const auto& a, const auto& b) { return a->index() < b->index(); });
    return Implemented::yes;
}

Implemented SelectedView::categoryButtonDidMoved(CategoryButton& button) {
    auto self = std::static_pointer_cast<SelectedView>(sharedView());
    std::weak_ptr<CategoryButton> weakButton;
    // Looked up in buttons_ so the completion can check the button still exists; a button not in
    // the grid is never reported.
    for (const auto& b : buttons_)
        if (b.get() == &button) weakButton = b;
    // The dragged button snaps to the slot of its final index.
    const CGRect slot = rectForButtonOfIndex(button.index());
    CategoryButton* moved = &button;
    UIView::animate(
        slideDuration, [moved, slot] { moved->setFrame(slot); }, weakGuard(self, [this, weakButton](bool) {
            auto b = weakButton.lock();
            if (!b) return;
            if (auto d = selectedViewDetegate()) d->selectedViewDidMovedFromIndex(moveFromIndex_, b->index());
        }));
    return Implemented::yes;
}
