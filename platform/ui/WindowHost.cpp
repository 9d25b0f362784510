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
    UIWindow::displayPassEnded().connect(lifetime_, [this] { requestUpdate(); });
}

WindowHost::~WindowHost() = default;

namespace {

// Our window and every other shown one at or above its level, bottom first.
std::vector<std::shared_ptr<UIWindow>> windowsFrom(const std::shared_ptr<UIWindow>& own) {
    std::vector<std::shared_ptr<UIWindow>> out{own};
    for (const auto& w : UIWindow::visibleWindows())
        if (w != own && w->windowLevel() >= own->windowLevel()) out.push_back(w);
    return out;
}

// A host point in `w`'s own coordinates: our window fills the host, the others
// sit at their frames.
CGPoint inWindow(const UIWindow& w, const UIWindow& own, CGPoint p) {
    if (&w == &own) return p;
    return CGPoint(p.x - w.frame().origin.x, p.y - w.frame().origin.y);
}

}  // namespace

void WindowHost::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintScene(painter);
}

void WindowHost::paintScene(QPainter& painter) {
    // The same picture as the headless renderer, at the screen's scale.
    const CGFloat scale = UIScreen::mainScreen().scale();
    painter.fillRect(QRectF(0, 0, width(), height()), Qt::black);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const auto& w : windowsFrom(window_)) {
        if (w != window_ && w->isHidden()) continue;
        const CGRect f = w == window_ ? CGRect(CGPoint(), w->bounds().size) : w->frame();
        painter.drawImage(f.toQRectF(), w->renderImage(scale));
    }
}

void WindowHost::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const CGPoint p = pointOf(event->position());
    touched_ = window_;
    for (const auto& w : windowsFrom(window_))
        if (w != window_ && w->frame().contains(p)) touched_ = w;
    pressed_ = true;
    touched_->sendTouch(mouseTouchId, UITouchPhase::began, inWindow(*touched_, *window_, p), Clock::now());
}

void WindowHost::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_ || !touched_) return;
    const CGPoint p = inWindow(*touched_, *window_, pointOf(event->position()));
    touched_->sendTouch(mouseTouchId, UITouchPhase::moved, p, Clock::now());
}

void WindowHost::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_ || !touched_) return;
    pressed_ = false;
    const CGPoint p = inWindow(*touched_, *window_, pointOf(event->position()));
    touched_->sendTouch(mouseTouchId, UITouchPhase::ended, p, Clock::now());
    touched_.reset();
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
        case QEvent::InputMethodQuery: {
            // Qt sends preedit and commits only to a window that says it takes them.
            auto* query = static_cast<QInputMethodQueryEvent*>(event);
            if (query->queries() & Qt::ImEnabled) query->setValue(Qt::ImEnabled, bool(onInputMethod));
            query->accept();
            return true;
        }
        case QEvent::FocusIn:
            if (onActivation) onActivation(true);
            break;
        case QEvent::FocusOut:
            if (pressed_) {
                pressed_ = false;
                if (touched_) touched_->cancelAllTouches(Clock::now());
                touched_.reset();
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
