/*
 * Extends the label's touch handling to track a press on a link. touchesBegan records the link's
 * payload and highlighted range, touchesMoved turns the highlight on or off as the finger leaves
 * or returns, and touchesEnded reports a select only if the finger ends on the link and no long
 * press was sent. A long-press recognizer reports the long press instead while the link is still
 * highlighted. Hit testing uses the same layout and vertical offset as drawing, and any setting
 * that affects appearance triggers a redraw.
 */
#include "platform/ui/LinkLabel.h"

#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UITouch.h"

std::shared_ptr<LinkLabel> LinkLabel::create(const CGRect& frame) {
    auto label = std::shared_ptr<LinkLabel>(new LinkLabel(frame));
    auto press = UILongPressGestureRecognizer::create();
    press->setMinimumPressDuration(0.5);
    // Other touches of the label still arrive: only a press on a link acts.
    press->setCancelsTouchesInView(false);
    // The handler captures the label weakly, so the closure does not own the label it is attached
    // to.
    std::weak_ptr<LinkLabel> weak = label;
    press->addTarget(label, [weak](UIGestureRecognizer& r) {
        auto self = weak.lock();
        // Only the began state acts, so a single held press reports at most once.
        if (self && r.state() == UIGestureRecognizerState::began) self->longPressed();
    });
    label->addGestureRecognizer(press);
    return label;
}

LinkLabel::LinkLabel(const CGRect& frame) : UILabel(frame) {
    // A label would otherwise not receive the touches this class handles.
    setUserInteractionEnabled(true);
}

void LinkLabel::addLink(NSRange range, const QVariant& payload) {
    // The link is written into a copy of the displayed text, which is then set back. Setting new
    // text later drops the link.
    NSAttributedString text = displayText();
    text.addLink(payload, range);
    setAttributedText(text);
}

void LinkLabel::setLinkColor(const UIColor& color) {
    if (color == linkColor_) return;
    linkColor_ = color;
    setNeedsDisplay();
}

void LinkLabel::setHighlightedLinkColor(const UIColor& color) {
    if (color == highlightedLinkColor_) return;
    highlightedLinkColor_ = color;
    setNeedsDisplay();
}

void LinkLabel::setHighlightedShadowColor(const UIColor& color) {
    if (color == highlightedShadowColor_) return;
    highlightedShadowColor_ = color;
    setNeedsDisplay();
}

void LinkLabel::setVerticalAlignment(VerticalAlignment alignment) {
    if (alignment == verticalAlignment_) return;
    verticalAlignment_ = alignment;
    setNeedsDisplay();
}

// Top and bottom are computed here, and center falls back to the base label. For example, with a
// rect at y 0 and height 100 and text 40 high, bottom alignment gives 60.
CGFloat LinkLabel::textTopInRect(const CGRect& rect, CGFloat textHeight) const {
    switch (verticalAlignment_) {
        case VerticalAlignment::top:
            return rect.origin.y;
        case VerticalAlignment::bottom:
            return rect.origin.y + rect.size.height - textHeight;
        case VerticalAlignment::center:
            break;
    }
    return UILabel::textTopInRect(rect, textHeight);
}

std::optional<QVariant> LinkLabel::linkAtPoint(CGPoint point, NSRange* range) const {
    const CGRect b = bounds();
    // The layout is built with the same size, line count and font scale as drawing, so hits match
    // what is drawn.
    const auto layout = textLayout(b.size, numberOfLines(), fontScaleForWidth(b.size.width));
    // Where drawTextInRect puts it.
    const CGFloat top = textTopInRect(b, layout->usedSize().height);
    // The point is moved into the layout's own coordinates, relative to the text's left edge and
    // its computed top.
    return layout->linkAtPoint(CGPoint(point.x - b.origin.x, point.y - top), range);
}

TextLayout::DrawOptions LinkLabel::drawOptions() const {
    TextLayout::DrawOptions o = UILabel::drawOptions();
    // Nil colours leave the base label's draw options as they are.
    if (!linkColor_.isNil()) o.linkColor = linkColor_;
    if (pressed_) {
        o.pressedLink = pressed_;
        if (!highlightedLinkColor_.isNil()) o.pressedLinkColor = highlightedLinkColor_;
        if (!highlightedShadowColor_.isNil()) {
            NSShadow s;
            s.shadowColor = highlightedShadowColor_;
            // The highlighted shadow falls one point below the pressed link.
            s.shadowOffset = CGSize(0, 1);
            o.pressedLinkShadow = s;
        }
    }
    return o;
}

void LinkLabel::setPressed(std::optional<NSRange> range) {
    // Skipping an unchanged range avoids a redraw on every move.
    if (range == pressed_) return;
    pressed_ = range;
    setNeedsDisplay();
}

void LinkLabel::touchesBegan(const UITouches& touches, UIEvent* event) {
    NSRange range;
    // Only the first touch is tested for a link.
    const auto link =
        touches.empty() ? std::nullopt : linkAtPoint(touches.front()->locationInView(this), &range);
    // A touch that starts off a link goes to the base label and up the responder chain.
    if (!link) {
        UILabel::touchesBegan(touches, event);
        return;
    }
    longPressSent_ = false;
    pressedPayload_ = link;
    setPressed(range);
}

void LinkLabel::touchesMoved(const UITouches& touches, UIEvent* event) {
    if (!pressedPayload_) {
        UILabel::touchesMoved(touches, event);
        return;
    }
    NSRange range;
    const auto link = linkAtPoint(touches.front()->locationInView(this), &range);
    // Moving off the link clears the highlight but keeps the payload, so coming back re-highlights
    // it. The match is by payload, not by range.
    setPressed(link && *link == *pressedPayload_ ? std::optional<NSRange>(range) : std::nullopt);
}

void LinkLabel::touchesEnded(const UITouches& touches, UIEvent* event) {
    if (!pressedPayload_) {
        UILabel::touchesEnded(touches, event);
        return;
    }
    const QVariant payload = *pressedPayload_;
    // Whether the finger is still on the link must be read before the pressed state is cleared.
    const bool onLink = pressed_.has_value();
    pressedPayload_.reset();
    setPressed(std::nullopt);
    // Nothing is reported if the finger was released off the link or a long press was already
    // sent.
    if (!onLink || longPressSent_) return;
    // Holding a strong reference keeps the label alive through the callback even if the delegate
    // drops it.
    auto self = std::static_pointer_cast<LinkLabel>(sharedView());  // the delegate may drop us
    if (auto d = delegate_.lock()) d->linkLabelDidSelectLink(*this, payload);
}

void LinkLabel::touchesCancelled(const UITouches& touches, UIEvent* event) {
    if (!pressedPayload_) {
        UILabel::touchesCancelled(touches, event);
        return;
    }
    // A cancelled press only clears the state. The delegate hears nothing.
    pressedPayload_.reset();
    setPressed(std::nullopt);
}

void LinkLabel::longPressed() {
    // The long press acts only while a press began on a link and the finger is still over it.
    if (!pressedPayload_ || !pressed_ || longPressSent_) return;
    longPressSent_ = true;
    const QVariant payload = *pressedPayload_;
    auto self = std::static_pointer_cast<LinkLabel>(sharedView());
    if (auto d = delegate_.lock()) d->linkLabelDidLongPressLink(*this, payload);
}
