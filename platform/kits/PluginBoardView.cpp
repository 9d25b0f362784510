/*
 * Builds the grid panel of input actions. create adds the three default items; insertItem makes a
 * styled button whose tap reports its tag through onSelect and records it in items_ at the
 * requested position. layoutSubviews places buttons purely by their position in items_, so after
 * an insert or removal the grid reflows on the next layout pass.
 */
#include "platform/kits/PluginBoardView.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

#include <QtCore/QStringList>

std::shared_ptr<PluginBoardView> PluginBoardView::create(const CGRect& frame) {
    auto v = std::shared_ptr<PluginBoardView>(new PluginBoardView(frame));
    v->insertItem(QStringLiteral("相册"), albumTag);
    v->insertItem(QStringLiteral("拍摄"), cameraTag);
    v->insertItem(QStringLiteral("位置"), locationTag);
    return v;
}

PluginBoardView::PluginBoardView(const CGRect& frame) : UIView(frame) {
    setBackgroundColor(UIColor::colorWithWhite(0.96));
}

void PluginBoardView::insertItem(const QString& title, int tag, int index) {
    auto button = UIButton::create();
    button->setTitle(title, UIControlState::normal);
    button->setTitleColor(UIColor::colorWithWhite(0.3), UIControlState::normal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    button->setBackgroundColor(UIColor::whiteColor());
    button->layer()->setCornerRadius(8);
    button->layer()->setBorderWidth(0.5);
    button->layer()->setBorderColor(UIColor::colorWithWhite(0.8));
    button->setTag(tag);
    auto* self = this;
    button->addAction(
        [self, tag](UIControl&) {
            // onSelect is read at tap time, so it may be set or replaced after the items are
            // added; a tap with none set does nothing.
            if (self->onSelect) self->onSelect(tag);
        },
        UIControlEvent::touchUpInside);
    addSubview(button);
    Item item{title, tag, button};
    // A negative or too large index, including the default -1, appends; an index equal to the
    // count appends through insert.
    if (index < 0 || index > int(items_.size()))
        items_.push_back(item);
    else
        items_.insert(items_.begin() + index, item);
    setNeedsLayout();
}

void PluginBoardView::removeItemAtIndex(int index) {
    if (index < 0 || index >= int(items_.size())) return;
    items_[std::size_t(index)].button->removeFromSuperview();
    items_.erase(items_.begin() + index);
    setNeedsLayout();
}

QStringList PluginBoardView::itemTitles() const {
    QStringList out;
    for (const Item& i : items_) out << i.title;
    return out;
}

int PluginBoardView::tagAtIndex(int index) const {
    // An out-of-range index returns 0, which cannot be told apart from an item tagged 0.
    return (index >= 0 && index < int(items_.size())) ? items_[std::size_t(index)].tag : 0;
}

void PluginBoardView::layoutSubviews() {
    const CGFloat side = 60;
    const int perRow = 4;
    // Four 60-point squares per row with equal gaps; at width 320 the gap is (320 - 240) / 5 = 16.
    const CGFloat gap = (bounds().width() - side * perRow) / (perRow + 1);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const int row = int(i) / perRow;
        const int column = int(i) % perRow;
        // Rows are 75 apart from a top inset of 15; at width 320 the fifth item (row 1, column 0)
        // sits at x 16, y 90.
        items_[i].button->setFrame(CGRect(gap + (gap + side) * column, 15 + (side + 15) * row, side, side));
    }
}
