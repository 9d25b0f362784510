/*
 * Draws the section index column and turns touches on it into section jumps. setTitles rebuilds
 * one centred label per title, and titleRect stacks the titles as equal rows centred in the
 * column. titleIndexAt maps a point back to a row. Each touch handler passes its touches to jump,
 * which reports a newly entered row to the table through indexTouched. lastIndex_ is reset when a
 * touch begins, ends or is cancelled, so during one drag a row is reported only when the finger
 * enters it. The table is held through a weak_ptr, so the index does not keep it alive.
 */
#include "platform/ui/UITableViewIndex.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITouch.h"

#include <algorithm>
#include <cmath>

std::shared_ptr<UITableViewIndex> UITableViewIndex::create(const std::weak_ptr<UITableView>& table) {
    return std::shared_ptr<UITableViewIndex>(new UITableViewIndex(table));
}

UITableViewIndex::UITableViewIndex(const std::weak_ptr<UITableView>& table) : table_(table) {
    setBackgroundColor(UIColor::clearColor());
}

void UITableViewIndex::setTitles(const QStringList& titles) {
    // An equal list keeps the labels that already exist.
    if (titles_ == titles) return;
    titles_ = titles;
    // The old labels leave the view before one fresh label is made for each new title.
    for (const auto& l : labels_) l->removeFromSuperview();
    labels_.clear();
    for (const QString& t : titles_) {
        auto label = UILabel::create();
        label->setText(t);
        label->setFont(UIFont::boldSystemFontOfSize(11));
        label->setTextAlignment(NSTextAlignment::center);
        label->setBackgroundColor(UIColor::clearColor());
        // With interaction off, touches go to the index view rather than to a label.
        label->setUserInteractionEnabled(false);
        addSubview(label);
        labels_.push_back(label);
    }
    updateColors();
    setNeedsLayout();
}

void UITableViewIndex::updateColors() {
    auto table = table_.lock();
    // When the table is gone, the labels fall back to black.
    const UIColor colour = table ? table->sectionIndexColor() : UIColor::blackColor();
    for (const auto& l : labels_) l->setTextColor(colour);
}

CGRect UITableViewIndex::titleRect(int index) const {
    const CGRect b = bounds();
    const int n = int(titles_.size());
    if (index < 0 || index >= n) return CGRect::null();
    // A row is lineHeight tall unless the column is too short for that. Example: 10 titles in a
    // 100-point column get 10 points each. In a 300-point column they get 14 points each, so the
    // stack is 140 tall and starts at top 80.
    const CGFloat line = std::min(lineHeight, n > 0 ? b.size.height / n : lineHeight);
    const CGFloat top = std::max<CGFloat>(0, (b.size.height - line * n) / 2);
    return CGRect(0, top + line * index, b.size.width, line);
}

int UITableViewIndex::titleIndexAt(CGPoint point) const {
    const int n = int(titles_.size());
    if (n == 0) return -1;
    const CGRect first = titleRect(0);
    const CGFloat line = first.size.height;
    // Happens when the view has no height.
    if (line <= 0) return -1;
    // A finger above or below the column picks the nearest end.
    const int i = int(std::floor((point.y - first.origin.y) / line));
    return std::clamp(i, 0, n - 1);
}

void UITableViewIndex::layoutSubviews() {
    for (int i = 0; i < int(labels_.size()); ++i) labels_[size_t(i)]->setFrame(titleRect(i));
}

void UITableViewIndex::jump(const UITouches& touches) {
    if (touches.empty()) return;
    const int i = titleIndexAt(touches.front()->locationInView(this));
    // Moving within the same row, or over a column with no titles, sends nothing.
    if (i < 0 || i == lastIndex_) return;
    lastIndex_ = i;
    if (auto table = table_.lock()) table->indexTouched(i, titles_[i]);
}

void UITableViewIndex::touchesBegan(const UITouches& touches, UIEvent*) {
    // Forgetting the last row lets a fresh tap on the same title jump again.
    lastIndex_ = -1;
    jump(touches);
}

void UITableViewIndex::touchesMoved(const UITouches& touches, UIEvent*) {
    jump(touches);
}
void UITableViewIndex::touchesEnded(const UITouches&, UIEvent*) {
    lastIndex_ = -1;
}
void UITableViewIndex::touchesCancelled(const UITouches&, UIEvent*) {
    lastIndex_ = -1;
}
