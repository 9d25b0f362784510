#pragma once
#include "platform/foundation/Connection.h"
#include "platform/foundation/Lifetime.h"
#include "platform/geometry/CGPoint.h"
#include "platform/geometry/CGRect.h"

#include <QtCore/QRectF>
#include <QtCore/QVariant>
#include <QtGui/QRasterWindow>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QInputMethodEvent;
class QPainter;
class UIWindow;

// A thin desktop window over a UIWindow: shows the same drawing as the
// headless renderer (at the screen's scale, 2 by default), with any other
// shown windows (alerts) above it by level, and turns the mouse into one touch
// sent to the topmost window under it. It repaints after a display pass that
// changed one of the windows it shows, never otherwise. A host resized away
// from the window's size shows the window whole, scaled to fit and centred on
// a plain backdrop; the mouse, the wheel and the input method's caret follow
// that placement. Wheel, keys,
// input-method events and queries, focus and minimising go to hooks that the
// scrolling, text-input and application layers install.
class WindowHost : public QRasterWindow {
public:
    explicit WindowHost(std::shared_ptr<UIWindow> window);
    ~WindowHost() override;

    UIWindow* uiWindow() const { return window_.get(); }
    // What the host shows, in host pixels.
    void paintScene(QPainter& painter);
    // Where our window is drawn in the host: scaled to fit, centred.
    QRectF sceneRect() const;
    // A host point in our window's coordinates, and back.
    CGPoint toScene(const QPointF& hostPoint) const;
    QPointF fromScene(CGPoint scenePoint) const;

    // A mouse wheel's notch (15 degrees), in points scrolled.
    static constexpr CGFloat wheelNotch = 30;

    // Wheel at a window point, with the scroll amount in points.
    std::function<void(UIWindow&, CGPoint point, CGPoint delta)> onWheel;
    std::function<void(QKeyEvent&)> onKey;
    std::function<void(QInputMethodEvent&)> onInputMethod;
    // The input method's questions (enabled, where the caret is...); an
    // invalid answer leaves the query unanswered.
    std::function<QVariant(Qt::InputMethodQuery)> onInputMethodQuery;
    // true: gained focus; false: lost it.
    std::function<void(bool active)> onActivation;
    // true: minimised; false: restored.
    std::function<void(bool minimised)> onMinimise;
    // The window is closing (the app is about to quit).
    std::function<void()> onClose;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event);
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    // What a display pass may have changed: the windows shown, in order,
    // with their frames and whether they are hidden.
    struct Shown {
        std::weak_ptr<UIWindow> window;
        CGRect frame;
        bool hidden = false;
        bool operator==(const Shown& other) const;
    };
    std::vector<Shown> shownWindows() const;
    void displayPassEnded();

    std::shared_ptr<UIWindow> window_;
    std::vector<Shown> shown_;
    // Display passes of the other windows shown, kept for as long as they are.
    std::vector<std::pair<std::weak_ptr<UIWindow>, Connection>> otherDisplays_;
    bool needsPaint_ = true;
    // The window that took the current touch.
    std::shared_ptr<UIWindow> touched_;
    Lifetime lifetime_;
    bool pressed_ = false;
};
