#include "platform/ui/WindowHost.h"

#include "platform/foundation/Clock.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"

#include <QtGui/QImage>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>

namespace {
constexpr int mouseTouchId = 1;

CGPoint pointOf(const QPointF& p) { return CGPoint(p.x(), p.y()); }
}  // namespace

WindowHost::WindowHost(std::shared_ptr<UIWindow> window) : window_(std::move(window)) {
    const CGRect b = window_->bounds();
    resize(int(b.size.width), int(b.size.height));
    window_->displayed.connect(lifetime_, [this] { requestUpdate(); });
}

WindowHost::~WindowHost() = default;

void WindowHost::paintEvent(QPaintEvent*) {
    // The same picture as the headless renderer, at the screen's scale.
    const QImage image = window_->renderImage(UIScreen::mainScreen().scale());
    QPainter painter(this);
    painter.fillRect(QRectF(0, 0, width(), height()), Qt::black);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const CGRect b = window_->bounds();
    painter.drawImage(QRectF(0, 0, b.size.width, b.size.height), image);
}

void WindowHost::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    window_->sendTouch(mouseTouchId, UITouchPhase::began, pointOf(event->position()), Clock::now());
}

void WindowHost::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) return;
    window_->sendTouch(mouseTouchId, UITouchPhase::moved, pointOf(event->position()), Clock::now());
}

void WindowHost::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    window_->sendTouch(mouseTouchId, UITouchPhase::ended, pointOf(event->position()), Clock::now());
}

void WindowHost::wheelEvent(QWheelEvent* event) {
    if (!onWheel) return;
    QPointF delta = event->pixelDelta();
    if (delta.isNull()) delta = QPointF(event->angleDelta()) / 8.0 * 2.0;  // 15 degrees -> ~4 lines of 10 pt
    onWheel(*window_, pointOf(event->position()), CGPoint(-delta.x(), -delta.y()));
}

void WindowHost::keyPressEvent(QKeyEvent* event) {
    if (onKey) onKey(*event);
}

void WindowHost::keyReleaseEvent(QKeyEvent*) {}

void WindowHost::inputMethodEvent(QInputMethodEvent* event) {
    if (onInputMethod) onInputMethod(*event);
}

bool WindowHost::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::InputMethod:
            inputMethodEvent(static_cast<QInputMethodEvent*>(event));
            return true;
        case QEvent::FocusIn:
            if (onActivation) onActivation(true);
            break;
        case QEvent::FocusOut:
            if (pressed_) {
                pressed_ = false;
                window_->cancelAllTouches(Clock::now());
            }
            if (onActivation) onActivation(false);
            break;
        case QEvent::WindowStateChange:
            if (onMinimise) onMinimise(windowState() & Qt::WindowMinimized);
            break;
        default:
            break;
    }
    return QRasterWindow::event(event);
}
