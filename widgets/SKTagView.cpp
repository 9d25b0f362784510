/*
 * Keeps a list of tag records and one button per record as a subview at the same index, so the
 * indexes used by buttonAt, onTag and the selection calls line up with tags_. Every add or remove
 * marks the arrangement stale and invalidates the intrinsic size. updateConstraints then rebuilds
 * the TagRows constraints once, and layoutSubviews feeds the view's width back in as the wrapping
 * width and forces that rebuild before the buttons are placed.
 */
#include "widgets/SKTagView.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/layout/LayoutConstraint.h"
#include "widgets/SKTag.h"
#include "widgets/SKTagButton.h"

#include <algorithm>

std::shared_ptr<SKTagView> SKTagView::create(const CGRect& frame) {
    return std::shared_ptr<SKTagView>(new SKTagView(frame));
}

SKTagView::SKTagView(const CGRect& frame) : UIView(frame) {}

void SKTagView::setPreferredMaxLayoutWidth(CGFloat width) {
    // An equal width returns at once; layoutSubviews calls this on every pass, so this avoids a
    // rebuild per pass.
    if (width == preferredMaxLayoutWidth_) return;
    preferredMaxLayoutWidth_ = width;
    didSetup_ = false;
    setNeedsUpdateConstraints();
    // The wrapped height depends on the width: let the parent ask again.
    invalidateIntrinsicContentSize();
}

void SKTagView::tagsChanged() {
    didSetup_ = false;
    setNeedsUpdateConstraints();
    invalidateIntrinsicContentSize();
}

void SKTagView::addTag(const std::shared_ptr<SKTag>& tag) {
    insertTag(tag, tags_.size());
}

void SKTagView::insertTag(const std::shared_ptr<SKTag>& tag, std::size_t index) {
    auto button = SKTagButton::buttonWithTag(tag);
    if (!button) return;
    // Taps go to onTag on this view, which turns the button back into an index.
    button->addTarget(std::static_pointer_cast<SKTagView>(sharedView()), &SKTagView::onTag,
                      UIControlEvent::touchUpInside);
    // Clamped, so the subview index and the tags_ index stay equal.
    index = std::min(index, tags_.size());
    if (index == tags_.size()) {
        addSubview(button);
    } else {
        insertSubview(button, int(index));
    }
    tags_.insert(tags_.begin() + std::ptrdiff_t(index), tag);
    tagsChanged();
}

void SKTagView::removeTag(const std::shared_ptr<SKTag>& tag) {
    // Records are matched by pointer identity, not by text.
    const auto it = std::find(tags_.begin(), tags_.end(), tag);
    if (it == tags_.end()) return;
    removeTagAtIndex(std::size_t(it - tags_.begin()));
}

void SKTagView::removeTagAtIndex(std::size_t index) {
    if (index >= tags_.size()) return;
    // The button is looked up before the erase, by the same index.
    const auto button = buttonAt(index);
    tags_.erase(tags_.begin() + std::ptrdiff_t(index));
    if (button) button->removeFromSuperview();
    tagsChanged();
}

void SKTagView::removeAllTags() {
    tags_.clear();
    // A copy, since each removal changes the subview list.
    const auto views = subviews();
    for (const auto& view : views) view->removeFromSuperview();
    uninstallTagConstraints();
    tagsChanged();
}

std::shared_ptr<SKTagButton> SKTagView::buttonAt(std::size_t index) const {
    // Indexes subviews, relying on them matching tags_; null if the subview is not a tag button.
    if (index >= subviews().size()) return nullptr;
    return std::dynamic_pointer_cast<SKTagButton>(subviews()[index]);
}

void SKTagView::selectedTag(std::size_t index) {
    const auto button = buttonAt(index);
    if (!button || !button->tagItem()) return;
    button->setSelected(true);
    // Selection also swaps in the record's selected border colour; deselection restores
    // borderColor.
    button->layer()->setBorderColor(button->tagItem()->selectedBorderColor);
}

void SKTagView::deSelectedTag(std::size_t index) {
    const auto button = buttonAt(index);
    if (!button || !button->tagItem()) return;
    button->setSelected(false);
    button->layer()->setBorderColor(button->tagItem()->borderColor);
}

void SKTagView::selectedAll() {
    for (std::size_t i = 0; i < subviews().size(); ++i) selectedTag(i);
}

void SKTagView::deSelectedAll() {
    for (std::size_t i = 0; i < subviews().size(); ++i) deSelectedTag(i);
}

std::vector<std::shared_ptr<SKTagButton>> SKTagView::selectedItems() const {
    std::vector<std::shared_ptr<SKTagButton>> selected;
    for (const auto& view : subviews()) {
        auto button = std::dynamic_pointer_cast<SKTagButton>(view);
        if (button && button->isSelected()) selected.push_back(button);
    }
    return selected;
}

std::size_t SKTagView::selectedItemCount() const {
    return selectedItems().size();
}

std::shared_ptr<SKTagButton> SKTagView::itemAtIndex(std::size_t index) const {
    // Bounded by the record count as well as by the subview count.
    if (index >= tags_.size()) return nullptr;
    return buttonAt(index);
}

void SKTagView::onTag(SKTagButton& button) {
    const auto& views = subviews();
    const auto it =
        std::find_if(views.begin(), views.end(), [&](const auto& v) { return v.get() == &button; });
    // A button no longer among the subviews, or no callback set, reports nothing.
    if (it == views.end() || !didClickTagAtIndex_) return;
    // A copy: the callback may replace itself.
    const ClickCallback callback = didClickTagAtIndex_;
    callback(std::uint64_t(it - views.begin()));
}

CGSize SKTagView::intrinsicContentSize() const {
    const auto& views = subviews();
    if (views.empty()) return CGSize(0, 0);
    const UIEdgeInsets p = padding_;
    // With a wrapping width set, TagRows sizes the wrapped rows; otherwise all buttons sit on one
    // line.
    if (!singleLine_ && preferredMaxLayoutWidth_ > 0)
        return TagRows::wrappedSize(views, spacing(), preferredMaxLayoutWidth_);
    CGFloat sum = 0;
    for (const auto& view : views) sum += view->intrinsicContentSize().width;
    // E.g. widths 40, 50 and 60, gap 8, left and right padding 10: 10+150+10+16 = 186 wide; the
    // height is padding plus the first button's height.
    return CGSize(p.left + sum + p.right + insets_ * CGFloat(views.size() - 1),
                  p.top + p.bottom + views.front()->intrinsicContentSize().height);
}

TagRows::Spacing SKTagView::spacing() const {
    return {padding_, insets_, CGFloat(lineSpace_)};
}

void SKTagView::uninstallTagConstraints() {
    TagRows::uninstall(tagsConstraints_);
}

void SKTagView::updateWrappingConstrains() {
    // Nothing to do when already built or with no buttons; the flag then stays false.
    if (didSetup_ || subviews().empty()) return;
    uninstallTagConstraints();
    const bool wrapping = !singleLine_ && preferredMaxLayoutWidth_ > 0;
    tagsConstraints_ =
        TagRows::makeConstraints(*this, subviews(), spacing(), wrapping ? preferredMaxLayoutWidth_ : 0, true);
    didSetup_ = true;
}

void SKTagView::updateConstraints() {
    updateWrappingConstrains();
    UIView::updateConstraints();
}

void SKTagView::layoutSubviews() {
    // In wrapping mode the width follows the bounds, which may mark the arrangement stale.
    if (!singleLine_) setPreferredMaxLayoutWidth(bounds().size.width);
    // A width change has just made the arrangement stale: rebuild it before
    // the buttons are placed, not a pass later.
    updateConstraintsIfNeeded();
    UIView::layoutSubviews();
}
