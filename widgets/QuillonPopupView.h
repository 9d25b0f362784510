#pragma once
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UIView.h"

#include <QtCore/QtGlobal>

#include <functional>
#include <memory>

class UIControl;

// The app's one bottom sheet: a caller's panel slides up from the bottom edge
// of a host view over a dimming overlay, and down again on a tap of the
// overlay or when a caller asks. Showing another panel first takes the shown
// one down. Requests made while a slide is under way are dropped, never
// queued.
//
// The panel comes with its final frame (host coordinates) already set.
// The dismiss handler gets the reason: 0 when a new panel replaced the shown
// one (or nothing told otherwise), 1 after a tap on the overlay. Handlers,
// durations and the reason are state of the shared instance.
class QuillonPopupView : public UIView, public SharedSelf<QuillonPopupView> {
public:
    using ShowCompleteHandler = std::function<void()>;
    using DismissHandler = std::function<void(quint64 reason)>;
    using Completion = std::function<void()>;

    enum DismissReason : quint64 { replaced = 0, overlayTapped = 1 };

    // Made once, with a zero frame, and kept for the whole run.
    static std::shared_ptr<QuillonPopupView> shareInstance();

    // ---- What screens call; all of them act on the shared instance.
    // `below` (may be null) stays above the sheet when it is a direct subview
    // of `host`. The short forms show over 0.5 s and dismiss over 0.25 s, and
    // clear any handlers an earlier sheet left behind.
    static void showInSupperView(const std::shared_ptr<UIView>& host,
                                 const std::shared_ptr<UIView>& contentView,
                                 const std::shared_ptr<UIView>& belowView);
    static void showInSupperView(const std::shared_ptr<UIView>& host,
                                 const std::shared_ptr<UIView>& contentView,
                                 const std::shared_ptr<UIView>& belowView, double showDuration,
                                 double dismissDuration);
    static void showInSupperView(const std::shared_ptr<UIView>& host,
                                 const std::shared_ptr<UIView>& contentView,
                                 const std::shared_ptr<UIView>& belowView, double showDuration,
                                 double dismissDuration, DismissHandler dismissHandler);
    // Stores both handlers (an empty one clears), then shows.
    static void showInSupperView(const std::shared_ptr<UIView>& host,
                                 const std::shared_ptr<UIView>& contentView,
                                 const std::shared_ptr<UIView>& belowView, double showDuration,
                                 ShowCompleteHandler showCompleteHandler, double dismissDuration,
                                 DismissHandler dismissHandler);
    static void dismissWithCompleteHandler(Completion completion);

    // ---- The instance's own show and dismissal (the forms above call them).
    void showPanel(const std::shared_ptr<UIView>& host, const std::shared_ptr<UIView>& contentView,
                   const std::shared_ptr<UIView>& belowView, double showDuration, double dismissDuration);
    // Slides the shown panel down, even during a slide; then removes panel and
    // sheet, runs `completion`, then the dismiss handler with the stored reason.
    void dismissPanel(Completion completion);
    void overlayViewClick(UIControl& sender);

    // ---- State.
    // Black, alpha 0 until a panel is up; made on first use.
    std::shared_ptr<UIControl> overlayView();
    std::shared_ptr<UIView> contentView() const { return contentView_; }
    double showDuration() const { return showDuration_; }
    void setShowDuration(double seconds) { showDuration_ = seconds; }
    double dismissDuration() const { return dismissDuration_; }
    void setDismissDuration(double seconds) { dismissDuration_ = seconds; }
    bool isAnimating() const { return animating_; }
    const ShowCompleteHandler& showCompleteHandler() const { return showCompleteHandler_; }
    void setShowCompleteHandler(ShowCompleteHandler handler) { showCompleteHandler_ = std::move(handler); }
    const DismissHandler& dismissHandler() const { return dismissHandler_; }
    void setDismissHandler(DismissHandler handler) { dismissHandler_ = std::move(handler); }
    quint64 dismissReasonType() const { return dismissReasonType_; }
    void setDismissReasonType(quint64 reason) { dismissReasonType_ = reason; }

    // How dark the overlay gets.
    static constexpr CGFloat overlayAlpha = 0.3;
    static constexpr double defaultShowDuration = 0.5;
    static constexpr double defaultDismissDuration = 0.25;

protected:
    explicit QuillonPopupView(const CGRect& frame) : UIView(frame) {}

private:
    std::shared_ptr<UIControl> overlayView_;
    std::shared_ptr<UIView> contentView_;
    double showDuration_ = 0;
    double dismissDuration_ = 0;
    bool animating_ = false;
    ShowCompleteHandler showCompleteHandler_;
    DismissHandler dismissHandler_;
    quint64 dismissReasonType_ = replaced;
};
