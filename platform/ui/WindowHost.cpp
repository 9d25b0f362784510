/*
 * Shows a UIWindow in a Qt raster window and turns the host's input into touches and hook calls.
 * The host paints its own window, plus every visible window at or above that window's level,
 * scaled to fit the host and centred on a backdrop. It turns left-button mouse input into touch 1,
 * sent to the topmost window under the pointer. The displayed signals of the shown windows only
 * set needsPaint_; at the end of each display pass, displayPassEnded compares the shown list with
 * the last one, adjusts which windows it follows and calls update() at most once. Wheel, keys,
 * input method, focus, close and minimise go to the hook functions, and losing focus also cancels
 * a press in progress.
 */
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
#include <QtGui/QResizeEvent>
#include <QtGui/QWheelEvent>

#include <algorithm>

namespace {
// The mouse is a single touch: every press reuses id 1, so only one press is tracked at a time.
constexpr int mouseTouchId = 1;
// Around the phone screen when the host is larger or of another shape.
const QColor backdrop(40, 40, 44);
}  // namespace

// The host starts at the window's size in points, truncated to whole pixels (a 375.5-point width
// gives 375).
WindowHost::WindowHost(std::shared_ptr<UIWindow> window) : window_(std::move(window)) {
    const CGRect b = window_->bounds();
    resize(int(b.size.width), int(b.size.height));
    // This only marks the host; the repaint itself waits for displayPassEnded, so several displays
    // in one pass give one update().
    window_->displayed.connect(lifetime_, [this] { needsPaint_ = true; });
    UIWindow::displayPassEnded().connect(lifetime_, [this] { displayPassEnded(); });
}

// The connections to other windows capture this and are not tied to lifetime_, so they are cut
// here by hand.
WindowHost::~WindowHost() {
    for (const auto& other : otherDisplays_) other.second.disconnect();
}

namespace {

// Our window and every other shown one at or above its level, bottom first.
std::vector<std::shared_ptr<UIWindow>> windowsFrom(const std::shared_ptr<UIWindow>& own) {
    // The own window always comes first, even when hidden; the others keep visibleWindows' order
    // (lowest level first), so drawing in this order puts higher levels on top, and a window at
    // the same level as ours counts as above it.
    std::vector<std::shared_ptr<UIWindow>> out{own};
    for (const auto& w : UIWindow::visibleWindows())
        if (w != own && w->windowLevel() >= own->windowLevel()) out.push_back(w);
    return out;
}

// A host point in `w`'s own coordinates: our window fills the host, the others
// sit at their frames.
CGPoint inWindow(const UIWindow& w, const UIWindow& own, CGPoint p) {
    // The own window fills the host, so its points need no offset; for another window whose frame
    // starts at (20, 100), the point (50, 150) becomes (30, 50).
    if (&w == &own) return p;
    return CGPoint(p.x - w.frame().origin.x, p.y - w.frame().origin.y);
}

}  // namespace

bool WindowHost::Shown::operator==(const Shown& other) const {
    // Identity is compared by owner without locking, so an expired window's entry still matches
    // only itself.
    return !window.owner_before(other.window) && !other.window.owner_before(window) && frame == other.frame &&
           hidden == other.hidden;
}

std::vector<WindowHost::Shown> WindowHost::shownWindows() const {
    std::vector<Shown> out;
    for (const auto& w : windowsFrom(window_)) out.push_back({w, w->frame(), w->isHidden()});
    return out;
}

void WindowHost::displayPassEnded() {
    auto shown = shownWindows();
    // The comparison comes first, so a window added, removed, reordered, moved or hidden forces a
    // paint even when no displayed signal fired.
    if (shown != shown_) needsPaint_ = true;
    // Follow the display passes of the windows shown above ours, and only theirs.
    std::erase_if(otherDisplays_, [&shown](const auto& other) {
        const bool stays = std::any_of(shown.begin(), shown.end(), [&other](const Shown& s) {
            return !s.window.owner_before(other.first) && !other.first.owner_before(s.window);
        });
        if (!stays) other.second.disconnect();
        return !stays;
    });
    for (const auto& s : shown) {
        auto w = s.window.lock();
        // The own window is skipped because the constructor already follows it; each other window
        // gets one connection.
        if (!w || w == window_) continue;
        const bool followed = std::any_of(otherDisplays_.begin(), otherDisplays_.end(),
                                          [&w](const auto& other) { return other.first.lock() == w; });
        if (!followed) otherDisplays_.emplace_back(w, w->displayed.connect([this] { needsPaint_ = true; }));
    }
    shown_ = std::move(shown);
    // A raster window paints only what is marked dirty: update() marks the
    // whole window and asks for one paint at the next frame.
    if (needsPaint_) update();
    // The flag is cleared only after update(), so marks set between passes build up until the next
    // pass ends.
    needsPaint_ = false;
}

void WindowHost::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintScene(painter);
}

QRectF WindowHost::sceneRect() const {
    const CGSize s = window_->bounds().size;
    // An empty window or host gives the window's own rect at the origin, unscaled; toScene and
    // fromScene then pass points through.
    if (s.width <= 0 || s.height <= 0 || width() <= 0 || height() <= 0)
        return QRectF(0, 0, s.width, s.height);
    // The scale is the smaller ratio, so the whole window fits: a 375×812 window in a 750×1000
    // host gives k ≈ 1.23, a 462×1000 rect at x ≈ 144, y = 0.
    const qreal k = std::min(width() / s.width, height() / s.height);
    const qreal w = s.width * k, h = s.height * k;
    return QRectF((width() - w) / 2, (height() - h) / 2, w, h);
}

CGPoint WindowHost::toScene(const QPointF& hostPoint) const {
    const QRectF r = sceneRect();
    const CGSize s = window_->bounds().size;
    if (r.width() <= 0 || r.height() <= 0) return CGPoint(hostPoint.x(), hostPoint.y());
    // The inverse of sceneRect: with the numbers above, host x 144 maps to window x 0 and host y
    // 1000 to 812.
    return CGPoint((hostPoint.x() - r.x()) * s.width / r.width(),
                   (hostPoint.y() - r.y()) * s.height / r.height());
}

QPointF WindowHost::fromScene(CGPoint scenePoint) const {
    const QRectF r = sceneRect();
    const CGSize s = window_->bounds().size;
    if (s.width <= 0 || s.height <= 0) return QPointF(scenePoint.x, scenePoint.y);
    return QPointF(r.x() + scenePoint.x * r.width() / s.width, r.y() + scenePoint.y * r.height() / s.height);
}

void WindowHost::resizeEvent(QResizeEvent* event) {
    QRasterWindow::resizeEvent(event);
    // A resize changes sceneRect, and no display pass runs for it, so the host repaints itself
    // here.
    update();
}

void WindowHost::paintScene(QPainter& painter) {
    // The same picture as the headless renderer, at the screen's scale.
    const CGFloat scale = UIScreen::mainScreen().scale();
    const QRectF scene = sceneRect();
    // The whole host is filled first; the transform then makes one unit one window point, and the
    // clip cuts other windows' frames at the own window's edges.
    painter.fillRect(QRectF(0, 0, width(), height()), backdrop);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.save();
    painter.translate(scene.topLeft());
    const CGSize size = window_->bounds().size;
    if (size.width > 0 && size.height > 0)
        painter.scale(scene.width() / size.width, scene.height() / size.height);
    painter.setClipRect(QRectF(0, 0, size.width, size.height));
    for (const auto& w : windowsFrom(window_)) {
        // Only other windows are skipped when hidden; the own window is always drawn.
        if (w != window_ && w->isHidden()) continue;
        const CGRect f = w == window_ ? CGRect(CGPoint(), w->bounds().size) : w->frame();
        // Each window renders at the screen's scale, the same pixels as the headless renderer;
        // drawImage then scales the image into its frame.
        painter.drawImage(f.toQRectF(), w->renderImage(scale));
    }
    painter.restore();
}

void WindowHost::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const CGPoint p = toScene(event->position());
    touched_ = window_;
    for (const auto& w : windowsFrom(window_))
        if (w != window_ && w->frame().contains(p)) touched_ = w;
    pressed_ = true;
    // touched_ stays the target for the whole press, so moves and the release still go to it after
    // the pointer leaves its frame.
    touched_->sendTouch(mouseTouchId, UITouchPhase::began, inWindow(*touched_, *window_, p), Clock::now());
}

void WindowHost::mouseMoveEvent(QMouseEvent* event) {
    // Moves with no button down are dropped.
    if (!pressed_ || !touched_) return;
    const CGPoint p = inWindow(*touched_, *window_, toScene(event->position()));
    touched_->sendTouch(mouseTouchId, UITouchPhase::moved, p, Clock::now());
}

void WindowHost::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_ || !touched_) return;
    pressed_ = false;
    const CGPoint p = inWindow(*touched_, *window_, toScene(event->position()));
    touched_->sendTouch(mouseTouchId, UITouchPhase::ended, p, Clock::now());
    touched_.reset();
}

void WindowHost::wheelEvent(QWheelEvent* event) {
    if (!onWheel) return;
    // Touchpads give pixelDelta; a wheel gives only angleDelta, so one notch of 120 becomes 30
    // points.
    QPointF delta = event->pixelDelta();
    if (delta.isNull()) {
        delta = QPointF(event->angleDelta()) / 120.0 * wheelNotch;  // 120 eighths of a degree a notch
    } else {
        // A touchpad's pixels are host pixels: the content follows the finger.
        const QRectF scene = sceneRect();
        const CGSize size = window_->bounds().size;
        // Host pixels are converted to points: in a 462-pixel-wide scene showing a 375-point
        // window, 10 pixels become about 8.1 points.
        if (scene.width() > 0 && size.width > 0) delta *= size.width / scene.width();
    }
    // Qt's positive delta means the wheel turned away from the user (scroll up), while the hook's
    // positive means forward, so both axes are negated.
    onWheel(*window_, toScene(event->position()), CGPoint(-delta.x(), -delta.y()));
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
            // QWindow has no input-method handler of its own, so the event is routed here and
            // consumed.
            inputMethodEvent(static_cast<QInputMethodEvent*>(event));
            return true;
        case QEvent::InputMethodQuery: {
            // Qt sends preedit and commits only to a window that says it takes them.
            auto* query = static_cast<QInputMethodQueryEvent*>(event);
            // Each requested query bit is asked separately; shifting past bit 31 gives 0, which
            // ends the loop after 32 steps.
            for (quint32 bit = 1; bit != 0; bit <<= 1) {
                const auto q = Qt::InputMethodQuery(bit);
                if (!(query->queries() & q)) continue;
                QVariant answer = onInputMethodQuery ? onInputMethodQuery(q) : QVariant();
                // Unless the hook answers otherwise, input is enabled exactly when an
                // onInputMethod hook is installed.
                if (q == Qt::ImEnabled && !answer.isValid()) answer = bool(onInputMethod);
                if (q == Qt::ImCursorRectangle && answer.canConvert<QRectF>()) {
                    // Answered in the window's points; the input method wants host pixels.
                    const QRectF r = answer.toRectF();
                    // Both corners are mapped, so the caret's size scales with the scene as well
                    // as its place.
                    if (!r.isNull())
                        answer = QRectF(fromScene(CGPoint(r.left(), r.top())),
                                        fromScene(CGPoint(r.right(), r.bottom())));
                }
                if (answer.isValid()) query->setValue(q, answer);
            }
            // The query is accepted even when nothing in it was answered.
            query->accept();
            return true;
        }
        case QEvent::FocusIn:
            if (onActivation) onActivation(true);
            break;
        case QEvent::FocusOut:
            // Losing focus mid-press cancels the touches on the touched window and clears
            // pressed_, so a later release is ignored.
            if (pressed_) {
                pressed_ = false;
                if (touched_) touched_->cancelAllTouches(Clock::now());
                touched_.reset();
            }
            if (onActivation) onActivation(false);
            break;
        case QEvent::Close:
            if (onClose) onClose();
            break;
        case QEvent::WindowStateChange:
            if (onMinimise) onMinimise(windowState() & Qt::WindowMinimized);
            break;
        default:
            break;
    }
    // Everything except the two input-method events still reaches the base class, which dispatches
    // mouse, wheel, key and paint events to the handlers above.
    return QRasterWindow::event(event);
}
