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

void SKTagView::addTag(const std::shared_ptr<SKTag>& tag) { insertTag(tag, tags_.size()); }

void SKTagView::insertTag(const std::shared_ptr<SKTag>& tag, std::size_t index) {
    auto button = SKTagButton::buttonWithTag(tag);
    if (!button) return;
    button->addTarget(std::static_pointer_cast<SKTagView>(sharedView()), &SKTagView::onTag,
                      UIControlEvent::touchUpInside);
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
    const auto it = std::find(tags_.begin(), tags_.end(), tag);
    if (it == tags_.end()) return;
    removeTagAtIndex(std::size_t(it - tags_.begin()));
}

void SKTagView::removeTagAtIndex(std::size_t index) {
    if (index >= tags_.size()) return;
    const auto button = buttonAt(index);
    tags_.erase(tags_.begin() + std::ptrdiff_t(index));
    if (button) button->removeFromSuperview();
    tagsChanged();
}

void SKTagView::removeAllTags() {
    tags_.clear();
    const auto views = subviews();
    for (const auto& view : views) view->removeFromSuperview();
    uninstallTagConstraints();
    tagsChanged();
}

std::shared_ptr<SKTagButton> SKTagView::buttonAt(std::size_t index) const {
    if (index >= subviews().size()) return nullptr;
    return std::dynamic_pointer_cast<SKTagButton>(subviews()[index]);
}

void SKTagView::selectedTag(std::size_t index) {
    const auto button = buttonAt(index);
    if (!button || !button->tagItem()) return;
    button->setSelected(true);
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

std::size_t SKTagView::selectedItemCount() const { return selectedItems().size(); }

std::shared_ptr<SKTagButton> SKTagView::itemAtIndex(std::size_t index) const {
    if (index >= tags_.size()) return nullptr;
    return buttonAt(index);
}

void SKTagView::onTag(SKTagButton& button) {
    const auto& views = subviews();
    const auto it = std::find_if(views.begin(), views.end(), [&](const auto& v) { return v.get() == &button; });
    if (it == views.end() || !didClickTagAtIndex_) return;
    // A copy: the callback may replace itself.
    const ClickCallback callback = didClickTagAtIndex_;
    callback(std::uint64_t(it - views.begin()));
}

CGSize SKTagView::intrinsicContentSize() const {
    const auto& views = subviews();
    if (views.empty()) return CGSize(0, 0);
    const UIEdgeInsets p = padding_;
    const CGFloat w = preferredMaxLayoutWidth_;
    if (!singleLine_ && w > 0) {
        CGFloat x = p.left, width = p.left, height = p.top;
        int lines = 0;
        for (std::size_t i = 0; i < views.size(); ++i) {
            const CGSize size = views[i]->intrinsicContentSize();
            const CGFloat next = x + insets_ + size.width;
            if (i > 0 && p.right + next <= w) {
                x = next;
            } else {
                x = p.left + size.width;
                ++lines;
                height += size.height;
            }
            width = std::max(width, x + p.right);
        }
        return CGSize(width, height + p.bottom + CGFloat(lineSpace_) * (lines - 1));
    }
    CGFloat sum = 0;
    for (const auto& view : views) sum += view->intrinsicContentSize().width;
    return CGSize(p.left + sum + p.right + insets_ * CGFloat(views.size() - 1),
                  p.top + p.bottom + views.front()->intrinsicContentSize().height);
}

void SKTagView::uninstallTagConstraints() {
    for (const auto& list : tagsConstraints_)
        for (const auto& constraint : list)
            if (constraint) constraint->setActive(false);
    tagsConstraints_.clear();
}

void SKTagView::updateWrappingConstrains() {
    if (didSetup_ || subviews().empty()) return;
    uninstallTagConstraints();
    const UIEdgeInsets p = padding_;
    const CGFloat w = preferredMaxLayoutWidth_;
    const bool wrapping = !singleLine_ && w > 0;
    const UIView* self = this;
    const auto views = subviews();
    CGFloat x = 0;
    for (std::size_t i = 0; i < views.size(); ++i) {
        UIView& view = *views[i];
        const CGSize size = view.intrinsicContentSize();
        const UIView* previous = i > 0 ? views[i - 1].get() : nullptr;
        const bool last = i + 1 == views.size();
        ConstraintList list;
        if (!previous) {
            list = view.makeConstraints([&](ConstraintMaker& m) {
                m.top().equalTo(self).offset(p.top);
                m.leading().equalTo(self).offset(p.left);
            });
            x = p.left + size.width;
        } else if (!wrapping || p.right + x + insets_ + size.width <= w) {
            list = view.makeConstraints([&](ConstraintMaker& m) {
                m.leading().equalTo(previous->trailingAnchor()).offset(insets_);
                m.centerY().equalTo(previous);
            });
            x += insets_ + size.width;
        } else {
            list = view.makeConstraints([&](ConstraintMaker& m) {
                m.top().greaterOrEqual(previous->bottomAnchor()).offset(lineSpace_);
                m.leading().equalTo(self).offset(p.left);
            });
            x = p.left + size.width;
        }
        tagsConstraints_.push_back(std::move(list));
        if (last) {
            tagsConstraints_.push_back(
                view.makeConstraints([&](ConstraintMaker& m) { m.bottom().equalTo(self).offset(-p.bottom); }));
        }
    }
    didSetup_ = true;
}

void SKTagView::updateConstraints() {
    updateWrappingConstrains();
    UIView::updateConstraints();
}

void SKTagView::layoutSubviews() {
    if (!singleLine_) setPreferredMaxLayoutWidth(bounds().size.width);
    // A width change has just made the arrangement stale: rebuild it before
    // the buttons are placed, not a pass later.
    updateConstraintsIfNeeded();
    UIView::layoutSubviews();
}
