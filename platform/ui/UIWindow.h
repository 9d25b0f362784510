#pragma once
#include "platform/foundation/Signal.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIView.h"

#include <QtCore/QtGlobal>

#include <functional>
#include <map>

class QImage;
class UIViewController;

// The root of a shown view tree. It routes touches (hit test, gesture
// recognisers, then the hit view's responder chain) and takes part in the
// display pass: at the end of a run-loop turn after anything changed, shown
// windows are laid out and their hosts repainted.
class UIWindow : public UIView {
public:
    static std::shared_ptr<UIWindow> create(const CGRect& frame);
    static std::shared_ptr<UIWindow> create();  // the screen's bounds
    ~UIWindow() override;

    std::shared_ptr<UIWindow> sharedWindow() {
        return std::static_pointer_cast<UIWindow>(shared_from_this());
    }

    // Key window: the one the host shows and the driver acts on.
    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    static std::shared_ptr<UIWindow> keyWindow();
    // Live windows that are not hidden, lowest level first, in creation order.
    static std::vector<std::shared_ptr<UIWindow>> visibleWindows();
    CGFloat windowLevel() const { return windowLevel_; }
    void setWindowLevel(CGFloat level) { windowLevel_ = level; }

    // ---- Content. The root controller's view becomes the first subview,
    // full size; it appears when the window is shown. Presented screens follow
    // in transition views; views added later lie above.
    std::shared_ptr<UIViewController> rootViewController() const { return root_; }
    void setRootViewController(std::shared_ptr<UIViewController> controller);
    // The first subview that is a layout container (the root tab or navigation
    // controller's view), or null: where popups, toasts and the HUD go.
    UIView* layoutContainerView() const;
    // The first shown subview that is a layout container or a transition
    // view, or null. A full-screen screen hides the ones below it (the phone
    // takes them out of the window), so what goes here stays in sight.
    UIView* rootContainerView() const;
    // The key window's layout container, or null.
    static UIView* keyLayoutContainerView();
    // The screen on top: the root's deepest presented screen.
    std::shared_ptr<UIViewController> topPresentedViewController() const;

    // ---- Input. One entry point for the host and the UI driver: a touch
    // identified by `id` moves through began, moved*, ended or cancelled, at
    // `point` in window coordinates and time `timestamp` (Clock::now()).
    void sendTouch(int id, UITouchPhase phase, CGPoint point, double timestamp);
    // Cancels every touch in progress (the host lost the pointer).
    void cancelAllTouches(double timestamp);
    bool hasActiveTouches() const { return !touches_.empty(); }

    // ---- Display.
    void scheduleDisplayPass();
    bool needsDisplayPass() const { return dirty_; }
    // Lays out, then tells the hosts of shown windows that need it to repaint.
    static void displayPass();
    // Fired by the display pass for this window (the host repaints).
    Signal<> displayed;
    // Fired at the end of every display pass, whichever windows changed: a host
    // that also draws other windows (alerts above the app) repaints on it.
    static Signal<>& displayPassEnded();
    // Fired after any window's drawing is made (a host's paint, a snapshot):
    // work that the first frame does not need can wait for it.
    static Signal<>& frameDrawn();
    // Runs `work` once, on the main-queue turn after the next frame is drawn,
    // or `fallbackSeconds` later when nothing is drawn by then.
    static void afterNextFrame(std::function<void()> work, double fallbackSeconds = 1.0);

    // The window's drawing at `scale` (0 = the screen's), after a forced layout.
    QImage renderImage(CGFloat scale = 0);

    // The end of the responder chain after the window (the application).
    std::shared_ptr<UIResponder> nextResponder() const override;
    static void setApplicationResponder(std::weak_ptr<UIResponder> application);

protected:
    explicit UIWindow(const CGRect& frame);
    UIWindow* asWindow() const override { return const_cast<UIWindow*>(this); }

private:
    void deliver(const std::shared_ptr<UITouch>& touch, UITouchPhase phase);
    std::map<int, std::shared_ptr<UITouch>> touches_;
    // For each touch, the application's interaction begins when it began.
    std::map<int, quint64> beginsAtTouch_;
    std::shared_ptr<UIViewController> root_;
    CGFloat windowLevel_ = 0;
    bool dirty_ = true;
};
