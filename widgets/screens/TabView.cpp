#include "widgets/screens/TabView.h"

#include "widgets/Palette.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>

std::shared_ptr<TabView> TabView::create(const CGRect& frame) {
    return std::shared_ptr<TabView>(new TabView(frame));
}

TabView::TabView(const CGRect& frame) : UIView(frame) {
    setBackgroundColor(palette::clear());
}

void TabView::setSelected(bool selected) {
    selected_ = selected;
    setNeedsDisplay();
}

void TabView::setIndicatorColor(const UIColor& color) {
    indicatorColor_ = color;
    if (selected_) setNeedsDisplay();
}

void TabView::drawRect(QPainter& painter) {
    const CGRect b = bounds();
    const qreal w = b.size.width;
    const qreal h = b.size.height;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Lines are filled strips, so a 1-pt line covers exactly one point row.
    painter.fillRect(QRectF(0, 0, w, 1), palette::background().toQColor());
    painter.fillRect(QRectF(0, h - 1, w, 1), palette::pagerTabBottomLine().toQColor());
    if (selected_ && !indicatorColor_.isNil()) {
        // A line of this thickness centred on height - 1: the part below the
        // tab is cut off, so the bar sits on the bottom edge.
        const qreal y = h - 1 - indicatorThickness / 2;
        const QRectF bar = QRectF(w * 0.1, y, w * 0.8, indicatorThickness).intersected(QRectF(0, 0, w, h));
        painter.fillRect(bar, indicatorColor_.toQColor());
    }
    painter.restore();
}
