#include "platform/ui/ViewSnapshot.h"

#include "platform/ui/UIScreen.h"
#include "platform/ui/UIView.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>

namespace view_snapshot {

QImage render(UIView& view, CGFloat scale) {
    if (scale <= 0) scale = UIScreen::mainScreen().scale();
    view.layoutIfNeeded();
    const CGRect b = view.bounds();
    const int w = std::max(1, int(std::ceil(b.size.width * scale)));
    const int h = std::max(1, int(std::ceil(b.size.height * scale)));
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.translate(-b.origin.x, -b.origin.y);
    view.paintTree(painter);
    painter.end();
    return image;
}

}  // namespace view_snapshot
