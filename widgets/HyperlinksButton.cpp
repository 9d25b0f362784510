/*
 * Draws a 1-pt underline under the title label after the button's normal drawing, as wide as the
 * label's frame; setLineColor asks for a redraw, and an unset colour draws black.
 */
#include "widgets/HyperlinksButton.h"

#include "platform/ui/UILabel.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>

std::shared_ptr<HyperlinksButton> HyperlinksButton::create(const CGRect& frame) {
    return std::shared_ptr<HyperlinksButton>(new HyperlinksButton(frame));
}

HyperlinksButton::HyperlinksButton(const CGRect& frame) : UIButton(frame) {}

void HyperlinksButton::setLineColor(const UIColor& color) {
    lineColor_ = color;
    setNeedsDisplay();
}

void HyperlinksButton::drawRect(QPainter& painter) {
    UIButton::drawRect(painter);
    const UILabel* title = titleLabel();
    // No title label, or a hidden one, means no line.
    if (!title || title->isHidden()) return;
    const CGRect t = title->frame();
    // The descender is negative: the line runs just under the baseline.
    const CGFloat y = t.maxY() + title->font().descender() + 1;
    const QColor colour = lineColor_.isNil() ? QColor(Qt::black) : lineColor_.toQColor();
    painter.save();
    painter.setPen(QPen(colour, 1));
    painter.drawLine(QPointF(t.minX(), y), QPointF(t.maxX(), y));
    painter.restore();
}
