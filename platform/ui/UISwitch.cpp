/*
 * A fixed-size on/off control drawn with QPainter. The constructor forces the frame to
 * defaultSize. A touch that ends inside the bounds flips the state and sends valueChanged.
 * drawRect paints a rounded track and a round thumb whose side follows on_. The colour setters and
 * setOn only store the value and ask for a redraw.
 */
#include "platform/ui/UISwitch.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

std::shared_ptr<UISwitch> UISwitch::create(const CGRect& frame) {
    return std::shared_ptr<UISwitch>(new UISwitch(frame));
}

UISwitch::UISwitch(const CGRect& frame)
    : UIControl(CGRect(frame.origin.x, frame.origin.y, defaultSize.width, defaultSize.height)) {
    setBackgroundColor(UIColor::clearColor());
}

// The animated flag is ignored. An unchanged value returns before a redraw is queued, and no
// control event is sent from here.
void UISwitch::setOn(bool on, bool) {
    if (on == on_) return;
    on_ = on;
    setNeedsDisplay();
}

void UISwitch::setOnTintColor(const UIColor& color) {
    onTint_ = color;
    setNeedsDisplay();
}

void UISwitch::setThumbTintColor(const UIColor& color) {
    thumbTint_ = color;
    setNeedsDisplay();
}

void UISwitch::endTrackingWithTouch(UITouch&, UIEvent*) {
    if (!isTouchInside()) return;
    on_ = !on_;
    setNeedsDisplay();
    sendActionsForControlEvents(UIControlEvent::valueChanged);
}

void UISwitch::drawRect(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The track is inset half a point on each side, and a corner radius of half its height makes
    // both ends semicircular.
    const QRectF track(0.5, 0.5, defaultSize.width - 1, defaultSize.height - 1);
    QPainterPath path;
    path.addRoundedRect(track, track.height() / 2, track.height() / 2);
    if (on_) {
        painter.fillPath(path, onTint_.toQColor());
    } else {
        painter.fillPath(path, Qt::white);
        painter.setPen(QPen(QColor(229, 229, 234), 1.5));
        painter.drawPath(path);
    }
    const qreal d = defaultSize.height - 4;
    // The thumb diameter d is the height minus 4, which is 27 for a height of 31, with a 2-point
    // margin. Its x is 2 when off and 51 - 2 - 27 = 22 when on.
    const QRectF thumb(on_ ? defaultSize.width - 2 - d : 2, 2, d, d);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    painter.setBrush(thumbTint_.toQColor());
    painter.drawEllipse(thumb);
}
