/*
 * Shows content just below a point, across the whole window, with a small arrow above it pointing
 * at the point, and dismisses itself when a touch lands outside the content. The list form builds
 * a column of buttons and reports the tapped index to the delegate. showing_ decides whether
 * touches are taken and whether a finished fade may remove the view. An immediate dismiss or the
 * end of a fade removes the view and then tells the delegate.
 */
#include "platform/ui/PopoverView.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>

std::shared_ptr<PopoverView> PopoverView::create() {
    return std::shared_ptr<PopoverView>(new PopoverView());
}

PopoverView::PopoverView() : UIView(CGRect()) {
    setBackgroundColor(UIColor::clearColor());
}

void PopoverView::showAtPoint(CGPoint point, const UIView* inView, std::shared_ptr<UIView> contentView) {
    // The window comes from inView when it has one, else the key window; without a window or
    // content nothing is shown.
    UIWindow* window = inView && inView->window() ? inView->window() : UIWindow::keyWindow().get();
    if (!window || !contentView) return;
    auto self = std::static_pointer_cast<PopoverView>(shared_from_this());
    // Replacing the content removes the old view; the same content view passed again stays.
    if (content_ && content_ != contentView) content_->removeFromSuperview();
    content_ = std::move(contentView);
    anchor_ = inView ? inView->convertPointToView(point, nullptr) : point;
    setFrame(window->bounds());
    const CGRect b = window->bounds();
    CGRect f = content_->frame();
    // The content is centred on the anchor but kept inside the window: with a 320-point window,
    // 140-point content and an anchor at x 300, x goes from 230 down to 180. Content wider than
    // the window sits at x 0.
    f.origin.x = std::clamp<CGFloat>(anchor_.x - f.size.width / 2, 0,
                                     std::max<CGFloat>(0, b.size.width - f.size.width));
    // The content's top edge sits on the anchor; drawRect puts the arrow above it.
    f.origin.y = anchor_.y;
    content_->setFrame(f);
    addSubview(content_);
    window->addSubview(self);
    setAlpha(1);
    showing_ = true;
    setNeedsDisplay();
}

void PopoverView::showAtPoint(CGPoint point, const UIView* inView, const QStringList& items) {
    constexpr CGFloat width = 140;
    // The list is one row per item, so an empty list is zero points high.
    auto list = UIView::create(CGRect(0, 0, width, rowHeight * items.size()));
    list->setBackgroundColor(UIColor::whiteColor());
    list->layer()->setCornerRadius(4);
    list->setClipsToBounds(true);
    // The buttons hold only a weak reference, so the popover owning the list never keeps itself
    // alive through its own rows.
    std::weak_ptr<PopoverView> weak = std::static_pointer_cast<PopoverView>(shared_from_this());
    for (int i = 0; i < items.size(); ++i) {
        auto row = UIButton::create(CGRect(0, i * rowHeight, width, rowHeight));
        row->setTitle(items.at(i), UIControlState::normal);
        row->setTitleColor(UIColor::darkTextColor(), UIControlState::normal);
        row->addAction(
            [weak, i](UIControl&) {
                auto popover = weak.lock();
                if (!popover) return;
                if (auto d = popover->delegate()) d->popoverView(*popover, i);
            },
            UIControlEvent::touchUpInside);
        list->addSubview(row);
    }
    showAtPoint(point, inView, list);
}

void PopoverView::dismiss(bool animated) {
    // showing_ is cleared first, so a second dismiss does nothing and hitTest lets touches through
    // during the fade.
    if (!showing_) return;
    showing_ = false;
    auto self = std::static_pointer_cast<PopoverView>(shared_from_this());
    if (!animated) {
        finish();
        return;
    }
    std::weak_ptr<PopoverView> weak = self;
    UIView::animate(
        fadeDuration,
        [weak] {
            if (auto p = weak.lock()) p->setAlpha(0);
        },
        [weak](bool) {
            // A popover shown again during the fade has showing_ set once more and is not removed.
            if (auto p = weak.lock(); p && !p->showing_) p->finish();
        });
}

void PopoverView::finish() {
    // The local strong reference keeps the popover alive while it leaves its superview and the
    // delegate is told.
    auto self = std::static_pointer_cast<PopoverView>(shared_from_this());
    removeFromSuperview();
    if (auto d = delegate()) d->popoverViewDidDismiss(*this);
}

std::shared_ptr<UIView> PopoverView::hitTest(CGPoint point, UIEvent* event) {
    if (!showing_) return nullptr;  // fading out: touches go through
    return UIView::hitTest(point, event);
}

void PopoverView::touchesEnded(const UITouches&, UIEvent*) {
    // A touch that reached the popover itself lay outside the content.
    dismiss(true);
}

void PopoverView::drawRect(QPainter& painter) {
    if (!content_) return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath arrow;
    // The arrow is a triangle with its base on the anchor line, 2 × arrowHeight wide, and its tip
    // arrowHeight above it. It is filled with the content's background colour, or white when that
    // colour is nil.
    const QPointF tip(anchor_.x, anchor_.y - arrowHeight);
    arrow.moveTo(tip);
    arrow.lineTo(anchor_.x - arrowHeight, anchor_.y);
    arrow.lineTo(anchor_.x + arrowHeight, anchor_.y);
    arrow.closeSubpath();
    const UIColor fill = content_->backgroundColor();
    painter.fillPath(arrow, fill.isNil() ? QColor(Qt::white) : fill.toQColor());
}
