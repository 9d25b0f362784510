/*
 * Builds and lays out a three-column grid of column buttons for a role-type list. setDataList
 * clears the grid and makes one button per entry through createButtonAtIndex, which places it with
 * rectForButtonOfIndex and sends its taps to the virtual buttonClick. Each layout pass resizes the
 * grid to the rows its buttons need. When a button is taken out, removeAnimationFromIndex
 * renumbers the buttons after it and slides them into the freed slots.
 */
#include "feed/views/CategoryBaseView.h"

#include "api/records/RoleTypeModel.h"
#include "feed/views/CategoryButton.h"
#include "platform/foundation/WeakGuard.h"

#include <algorithm>

std::shared_ptr<CategoryBaseView> CategoryBaseView::create(const CGRect& frame) {
    return std::shared_ptr<CategoryBaseView>(new CategoryBaseView(frame));
}

CategoryBaseView::CategoryBaseView(const CGRect& frame) : UIScrollView(frame) {}

CategoryBaseView::~CategoryBaseView() = default;

void CategoryBaseView::setDataList(SharedRoleTypeList list) {
    dataList_ = std::move(list);
    const auto children = subviews();
    // The children are copied before the loop because each removal changes subviews(). Every
    // subview goes, not only the buttons.
    for (const auto& child : children) child->removeFromSuperview();
    buttons_.clear();
    if (!dataList_) return;
    const RoleTypeList entries = *dataList_;  // a callee may edit the owner's list
    for (qsizetype i = 0; i < entries.size(); ++i) createButtonAtIndex(i, entries[i]);
}

std::shared_ptr<CategoryButton> CategoryBaseView::createButtonAtIndex(
    qint64 index, const std::shared_ptr<RoleTypeModel>& data) {
    auto button = CategoryButton::create(rectForButtonOfIndex(index), data ? data->name() : QString(), index);
    // The action is wrapped by weakGuard with the grid's shared pointer. A sender that is not a
    // CategoryButton is ignored.
    button->addAction(weakGuard(sharedGrid(),
                                [this](UIControl& sender) {
                                    auto* tapped = dynamic_cast<CategoryButton*>(&sender);
                                    if (tapped) buttonClick(*tapped);
                                }),
                      UIControlEvent::touchUpInside);
    addSubview(button);
    buttons_.push_back(button);
    return button;
}

CGRect CategoryBaseView::rectForButtonOfIndex(qint64 index) const {
    // Four side insets share the width: one at each edge and two between the columns. For a width
    // of 375 each button is (375 - 60) / 3 = 105 wide. Index 4 is column 1, row 1, so x = 15 + 120
    // = 135 and y = 12 + 42 = 54.
    const CGFloat width = (bounds().size.width - 4 * sideInset) / 3;
    const CGFloat x = sideInset + colForIndex(index) * (width + sideInset);
    const CGFloat y = topInset + rowForIndex(index) * rowStep;
    return CGRect(x, y, width, buttonHeight);
}

qint64 CategoryBaseView::rowsForCount(qint64 count) const {
    // Rounds up to whole rows: 7 buttons take 3 rows, 3 take 1, and 0 take none.
    return (count + 2) / 3;
}

CGFloat CategoryBaseView::gridHeightForCount(qint64 count) const {
    // For example, 3 rows give 3 * 42 + 12 = 138. An empty grid keeps only the 12-point top inset.
    return rowsForCount(count) * rowStep + topInset;
}

CGRect CategoryBaseView::rectForView() const {
    return CGRect(0, frame().origin.y, bounds().size.width, gridHeightForCount(qint64(buttons_.size())));
}

void CategoryBaseView::removeAnimationFromIndex(qint64 k) {
    // The block works on a snapshot of the buttons taken now. For k = 2, the button at slot 5
    // becomes slot 4 and slides from column 2 to column 1 of row 1. Buttons at or before k stay
    // where they are.
    const auto buttons = buttons_;
    UIView::animate(slideDuration, weakGuard(sharedGrid(), [this, buttons, k] {
                        for (const auto& button : buttons) {
                            if (button->index() <= k) continue;
                            button->setIndex(button->index() - 1);
                            button->setFrame(rectForButtonOfIndex(button->index()));
                        }
                    }));
}

void CategoryBaseView::refreshButtons() {
    const CGRect target = rectForView();
    // The origin is kept. The width comes from the bounds and the height from the current button
    // count.
    setFrame(CGRect(frame().origin, target.size));
}

// Does nothing here; subclasses override it to report taps.
void CategoryBaseView::buttonClick(CategoryButton&) {}

void CategoryBaseView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    // Runs on every layout pass, so the frame follows button counts changed elsewhere.
    refreshButtons();
}

void CategoryBaseView::takeOutButton(const CategoryButton& button) {
    auto it =
        std::find_if(buttons_.begin(), buttons_.end(), [&](const auto& b) { return b.get() == &button; });
    if (it == buttons_.end()) return;
    // Holding the button keeps it alive between the erase and removeFromSuperview. A button that
    // is not in the list is left alone. No indexes are renumbered here.
    auto keep = *it;
    buttons_.erase(it);
    keep->removeFromSuperview();
}
