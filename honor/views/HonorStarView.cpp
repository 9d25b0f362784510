/*
 * Draws a five-pointed star filling the shorter side of its bounds, in the lit colour or the
 * outline colour; setLit asks for a redraw only when the state changes.
 */
#include "honor/views/HonorStarView.h"

#include "widgets/Palette.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>
#include <numbers>

std::shared_ptr<HonorStarView> HonorStarView::create(const CGRect& frame) {
    return std::shared_ptr<HonorStarView>(new HonorStarView(frame));
}

void HonorStarView::setLit(bool lit) {
    if (lit_ == lit) return;
    lit_ = lit;
    setNeedsDisplay();
}

void HonorStarView::drawRect(QPainter& painter) {
    const CGRect b = bounds();
    const double cx = b.size.width / 2, cy = b.size.height / 2;
    const double outer = std::min(b.size.width, b.size.height) / 2;
    const double inner = outer * 0.45;
    QPainterPath star;
    // Ten vertices alternate between the outer and inner radius, 36° apart, starting straight up:
    // in a 36×36 star the tips sit 18 from the centre and the notches sit 8.1 from it.
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2) ? inner : outer;
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF p(cx + r * std::cos(a), cy + r * std::sin(a));
        if (i == 0)
            star.moveTo(p);
        else
            star.lineTo(p);
    }
    star.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush((lit_ ? palette::honorStarLit() : palette::outline()).toQColor());
    painter.drawPath(star);
}
