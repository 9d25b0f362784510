#include "platform/ui/ViewSnapshot.h"

#include "platform/ui/UIScreen.h"
#include "platform/ui/UIView.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>

namespace view_snapshot {

namespace {

// A window is drawn again every frame into a new picture of the same size.
// The last one is kept and drawn into again once nobody else holds it: a fresh
// buffer of some megabytes costs a page fault per page on its first fill.
QImage& keptFrame() {
    thread_local QImage kept;
    return kept;
}

QImage frameBuffer(int width, int height) {
    QImage& kept = keptFrame();
    if (kept.isDetached() && kept.width() == width && kept.height() == height &&
        kept.format() == QImage::Format_ARGB32_Premultiplied)
        return std::move(kept);  // the only holder: drawing into it copies nothing
    return QImage(width, height, QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

QImage render(UIView& view, CGFloat scale) {
    if (scale <= 0) scale = UIScreen::mainScreen().scale();
    view.layoutIfNeeded();
    const CGRect b = view.bounds();
    const int w = std::max(1, int(std::ceil(b.size.width * scale)));
    const int h = std::max(1, int(std::ceil(b.size.height * scale)));
    QImage image = frameBuffer(w, h);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.translate(-b.origin.x, -b.origin.y);
    view.paintTree(painter);
    painter.end();
    keptFrame() = image;  // shared: a change the caller makes copies first
    return image;
}

}  // namespace view_snapshot
