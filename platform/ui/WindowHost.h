#pragma once
#include "platform/foundation/Lifetime.h"
#include "platform/geometry/CGPoint.h"

#include <QtGui/QRasterWindow>

#include <functional>
#include <memory>

class QInputMethodEvent;
class QPainter;
class UIWindow;

// A thin desktop window over a UIWindow: shows the same drawing as the
// headless renderer (at the screen's scale, 2 by default), with any other
// shown windows (alerts) above it by level, and turns the mouse into one touch
// sent to the topmost window under it. Wheel, keys, input-method commits, focus and minimising go
// to hooks that the scrolling, text-input and application layers install.
class WindowHost : public QRasterWindow {
public:
    explicit WindowHost(std::shared_ptr<UIWindow> window);
    ~WindowHost() override;

    UIWindow* uiWindow() const { return window_.get(); }
    // What the host shows, in points (one point per host pixel).
    void paintScene(QPainter& painter);

    // Wheel at a window point, with the scroll amount in points.
    std::function<void(UIWindow&, CGPoint point, CGPoint delta)> onWheel;
    std::function<void(QKeyEvent&)> onKey;
    std::function<void(QInputMethodEvent&)> onInputMethod;
    // true: gained focus; false: lost it.
    std::function<void(bool active)> onActivation;
    // true: minimised; false: restored.
    std::function<void(bool minimised)> onMinimise;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event);
    bool event(QEvent* event) override;

private:
    std::shared_ptr<UIWindow> window_;
    // The window that took the current touch.
    std::shared_ptr<UIWindow> touched_;
    Lifetime lifetime_;
    bool pressed_ = false;
};
