/*
 * Recommended-columns grid built on CategoryBaseView. Each button it creates has the grid as its
 * delegate. A tap removes that button, animates the rest into the gap and passes the old index to
 * the delegate. An optional data source can veto taps, choose the count the rows are sized for,
 * and cap the shown height while the content keeps the full height.
 */
#include "feed/views/OptionView.h"

#include "feed/views/CategoryButton.h"
#include "feed/views/OptionViewDelegate.h"

#include <algorithm>

std::shared_ptr<OptionView> OptionView::create(const CGRect& frame) {
    return std::shared_ptr<OptionView>(new OptionView(frame));
}

OptionView::OptionView(const CGRect& frame) : CategoryBaseView(frame) {
    setClipsToBounds(true);
}

OptionView::~OptionView() = default;

void OptionView::setDataList(SharedRoleTypeList list) {
    CategoryBaseView::setDataList(std::move(list));
    // Every button, whatever the list holds, starts at type 0.
    for (const auto& button : buttons_) button->setType(0);
}

std::shared_ptr<CategoryButton> OptionView::createButtonAtIndex(qint64 index,
                                                                const std::shared_ptr<RoleTypeModel>& data) {
    auto button = CategoryBaseView::createButtonAtIndex(index, data);
    button->setDelegate(std::static_pointer_cast<OptionView>(sharedView()));
    return button;
}

void OptionView::buttonClick(CategoryButton& button) {
    if (auto source = optionViewDataSource())
        if (auto can = source->optionViewCanSelected(); can && !*can) return;
    // The grid and the button are both held for the rest of the call, so taking the button out
    // cannot free either before the animation and the delegate call have run.
    auto keep = sharedView();
    auto hold = std::static_pointer_cast<CategoryButton>(button.sharedView());
    // Read before the button is taken out, so the animation and the delegate get the slot it had.
    const qint64 index = button.index();
    takeOutButton(button);
    removeAnimationFromIndex(index);
    if (auto d = optionViewDelegate()) d->optionViewSelectedButtonIndex(index);
}

qint64 OptionView::rowsForCount(qint64 count) const {
    if (auto source = optionViewDataSource())
        if (auto shown = source->maxCountShowForOptionView(const_cast<OptionView&>(*this))) count = *shown;
    return CategoryBaseView::rowsForCount(count);
}

void OptionView::refreshButtons() {
    const CGRect grid = rectForView();
    setContentSize(CGSize(bounds().size.width, grid.size.height));
    CGFloat shown = grid.size.height;
    if (auto source = optionViewDataSource())
        if (auto most = source->optionViewOfSupperViewLeftMaxHeight(*this))
            shown = std::max<CGFloat>(0, std::min(shown, *most));
    setFrame(CGRect(frame().origin, CGSize(grid.size.width, shown)));
}
