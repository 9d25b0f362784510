/*
 * Each title becomes a centred label that takes no touches, added as a subview of the control.
 * refreshTitles rebuilds every label's attributed text from the selection, the tint and the
 * attributes stored per state. layoutSubviews places each label over its equal-width segment rect.
 * drawRect fills the selected segment and strokes the border and dividers in the tint. When a
 * touch ends inside the control, endTrackingWithTouch finds the segment under it and selects it.
 * Titles must be in place before refreshTitles runs, since it indexes titles_ by label position.
 */
#include "platform/ui/UISegmentedControl.h"

#include "platform/ui/UILabel.h"
#include "platform/ui/UITouch.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

std::shared_ptr<UISegmentedControl> UISegmentedControl::create(const QStringList& items,
                                                               const CGRect& frame) {
    // The constructor is protected, so the object is built with new rather than make_shared.
    std::shared_ptr<UISegmentedControl> c(new UISegmentedControl(frame));
    for (const auto& title : items) {
        c->titles_ << title;
        auto label = UILabel::create();
        label->setTextAlignment(NSTextAlignment::center);
        // The label ignores touches, so a tap on a title is tracked by the control itself.
        label->setUserInteractionEnabled(false);
        c->labels_.push_back(label);
        c->addSubview(label);
    }
    c->refreshTitles();
    return c;
}

UISegmentedControl::UISegmentedControl(const CGRect& frame) : UIControl(frame) {
    setBackgroundColor(UIColor::clearColor());
}

QString UISegmentedControl::titleForSegmentAtIndex(int index) const {
    return index >= 0 && index < titles_.size() ? titles_.at(index) : QString();
}

void UISegmentedControl::setTitle(const QString& title, int segment) {
    if (segment < 0 || segment >= titles_.size()) return;
    titles_[segment] = title;
    refreshTitles();
}

void UISegmentedControl::setSelectedSegmentIndex(int index) {
    // An out-of-range index becomes noSegment; setting the current value again returns early, with
    // no redraw.
    if (index < 0 || index >= titles_.size()) index = noSegment;
    if (index == selected_) return;
    selected_ = index;
    refreshTitles();
    setNeedsDisplay();
}

void UISegmentedControl::setTitleTextAttributes(const NSTextAttributes& attributes, UIControlState state) {
    // Attributes are stored per raw state value; a second set for the same state replaces the
    // first.
    attributes_[quint32(state)] = attributes;
    refreshTitles();
}

NSTextAttributes UISegmentedControl::titleTextAttributes(UIControlState state) const {
    auto it = attributes_.find(quint32(state));
    return it == attributes_.end() ? NSTextAttributes() : it->second;
}

UIColor UISegmentedControl::tint() const {
    const UIColor t = tintColor();
    // With no tint set or inherited, a fixed default colour is used.
    return t.isNil() ? UIColor::colorWithRed(0, 122 / 255.0, 1) : t;
}

void UISegmentedControl::refreshTitles() {
    // The tint used here is remembered, so drawRect can notice a later tint change and rebuild the
    // titles.
    shownTint_ = tint();
    for (int i = 0; i < int(labels_.size()); ++i) {
        const bool selected = i == selected_;
        NSTextAttributes attrs;
        attrs.font = UIFont::systemFontOfSize(13);
        // Defaults come first, then the normal-state attributes override them. For the selected
        // segment only, the selected-state attributes are merged on top of both.
        attrs.foregroundColor = selected ? UIColor::whiteColor() : tint();
        attrs.merge(titleTextAttributes(UIControlState::normal));
        if (selected) attrs.merge(titleTextAttributes(UIControlState::selected));
        labels_[i]->setAttributedText(NSAttributedString(titles_.at(i), attrs));
    }
    setNeedsLayout();
    setNeedsDisplay();
}

CGRect UISegmentedControl::segmentRect(int index) const {
    const CGRect b = bounds();
    // At least one segment is assumed, so an empty control divides by 1, not 0.
    const int n = std::max(1, numberOfSegments());
    // For example, width 300 with 3 segments gives w = 100, so segment 2 spans x 200 to 300.
    const CGFloat w = b.size.width / n;
    return CGRect(index * w, 0, w, b.size.height);
}

void UISegmentedControl::layoutSubviews() {
    for (int i = 0; i < int(labels_.size()); ++i) labels_[i]->setFrame(segmentRect(i));
}

CGSize UISegmentedControl::sizeThatFits(CGSize) const {
    CGFloat widest = 0;
    for (const auto& label : labels_) widest = std::max(widest, label->sizeThatFits(CGSize()).width);
    // The widest title plus 20 points of padding, times the segment count, at a fixed height of
    // 29. For example, widest 40 with 3 segments gives ceil(60 × 3) = 180.
    return CGSize(std::ceil((widest + 20) * std::max(1, numberOfSegments())), 29);
}

void UISegmentedControl::drawRect(QPainter& painter) {
    if (tint() != shownTint_) refreshTitles();  // the tint came from a new superview or a set
    painter.setRenderHint(QPainter::Antialiasing, true);
    const CGRect b = bounds();
    // The half-point inset keeps the 1-point stroke wholly inside the bounds.
    const QRectF outer(0.5, 0.5, b.size.width - 1, b.size.height - 1);
    QPainterPath shape;
    shape.addRoundedRect(outer, 4, 4);
    const QColor t = tint().toQColor();
    if (selected_ != noSegment) {
        painter.save();
        // Clipping to the rounded outline makes an end segment's fill follow the corners.
        painter.setClipPath(shape);
        const CGRect r = segmentRect(selected_);
        painter.fillRect(QRectF(r.origin.x, r.origin.y, r.size.width, r.size.height), t);
        painter.restore();
    }
    painter.setPen(QPen(t, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    // Dividers sit at the left edge of every segment after the first.
    for (int i = 1; i < numberOfSegments(); ++i) {
        const qreal x = segmentRect(i).origin.x;
        painter.drawLine(QPointF(x, 0), QPointF(x, b.size.height));
    }
}

void UISegmentedControl::endTrackingWithTouch(UITouch& touch, UIEvent*) {
    // A touch released outside the control selects nothing.
    if (!isTouchInside()) return;
    const CGPoint p = touch.locationInView(this);
    for (int i = 0; i < numberOfSegments(); ++i) {
        if (!segmentRect(i).contains(p)) continue;
        // A tap on the segment already selected sends no value-changed.
        if (i == selected_) return;
        setSelectedSegmentIndex(i);
        sendActionsForControlEvents(UIControlEvent::valueChanged);
        return;
    }
}
