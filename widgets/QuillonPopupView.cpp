/*
 * Runs one shared bottom sheet. The static show forms store or clear handlers on the single
 * instance and hand over to showPanel. showPanel either takes a shown panel down first and
 * re-enters from that dismissal's completion, or inserts the sheet into the host and slides the
 * panel up from below the host's bottom edge. dismissPanel slides it back down, detaches panel and
 * sheet, then runs the caller's completion and after it the stored dismiss handler. animating_
 * gates showPanel only, and completions write the reason the handler then reads.
 */
#include "widgets/QuillonPopupView.h"

#include "platform/ui/UIControl.h"
#include "widgets/Palette.h"

// Uses new rather than make_shared, which cannot reach the protected constructor.
std::shared_ptr<QuillonPopupView> QuillonPopupView::shareInstance() {
    // A function-local static: made once, also when first asked from two threads.
    static const std::shared_ptr<QuillonPopupView> instance(new QuillonPopupView(CGRect()));
    return instance;
}

void QuillonPopupView::showInSupperView(const std::shared_ptr<UIView>& host,
                                        const std::shared_ptr<UIView>& contentView,
                                        const std::shared_ptr<UIView>& belowView) {
    // Forwards to the five-argument form, so handlers left by an earlier sheet are cleared here
    // too.
    showInSupperView(host, contentView, belowView, defaultShowDuration, defaultDismissDuration);
}

void QuillonPopupView::showInSupperView(const std::shared_ptr<UIView>& host,
                                        const std::shared_ptr<UIView>& contentView,
                                        const std::shared_ptr<UIView>& belowView, double showDuration,
                                        double dismissDuration) {
    // Handlers left by an earlier sheet belong to its screen, which may be
    // gone: a sheet shown without handlers runs none.
    auto sheet = shareInstance();
    sheet->showCompleteHandler_ = nullptr;
    sheet->dismissHandler_ = nullptr;
    sheet->showPanel(host, contentView, belowView, showDuration, dismissDuration);
}

void QuillonPopupView::showInSupperView(const std::shared_ptr<UIView>& host,
                                        const std::shared_ptr<UIView>& contentView,
                                        const std::shared_ptr<UIView>& belowView, double showDuration,
                                        double dismissDuration, DismissHandler dismissHandler) {
    // Forwards a null show-complete handler, so only the dismiss handler from this call is kept.
    showInSupperView(host, contentView, belowView, showDuration, nullptr, dismissDuration,
                     std::move(dismissHandler));
}

void QuillonPopupView::showInSupperView(const std::shared_ptr<UIView>& host,
                                        const std::shared_ptr<UIView>& contentView,
                                        const std::shared_ptr<UIView>& belowView, double showDuration,
                                        ShowCompleteHandler showCompleteHandler, double dismissDuration,
                                        DismissHandler dismissHandler) {
    auto sheet = shareInstance();
    // The handlers are stored before showPanel runs, so they are in place even when showPanel
    // drops the request or first takes a shown panel down; that dismissal then calls the handler
    // stored here.
    sheet->showCompleteHandler_ = std::move(showCompleteHandler);
    sheet->dismissHandler_ = std::move(dismissHandler);
    sheet->showPanel(host, contentView, belowView, showDuration, dismissDuration);
}

void QuillonPopupView::dismissWithCompleteHandler(Completion completion) {
    // With no panel up, the slide only fades the overlay; the sheet is still detached and the
    // completion and handler still run, over the last stored dismiss duration.
    shareInstance()->dismissPanel(std::move(completion));
}

std::shared_ptr<UIControl> QuillonPopupView::overlayView() {
    // Made lazily; alpha starts at 0 so the show fades it in to overlayAlpha, and its tap goes to
    // the sheet's own overlayViewClick.
    if (!overlayView_) {
        overlayView_ = UIControl::create();
        overlayView_->setBackgroundColor(palette::darkInk());
        overlayView_->setAlpha(0);
        overlayView_->addTarget(self(), &QuillonPopupView::overlayViewClick, UIControlEvent::touchUpInside);
    }
    return overlayView_;
}

void QuillonPopupView::showPanel(const std::shared_ptr<UIView>& host,
                                 const std::shared_ptr<UIView>& contentView,
                                 const std::shared_ptr<UIView>& belowView, double showDuration,
                                 double dismissDuration) {
    // A null host or panel, or the panel already shown, makes this a no-op.
    if (!host || !contentView || contentView == contentView_) return;
    if (animating_) return;  // dropped: a slide is under way

    // The closures hold the sheet weakly and do nothing once it is gone.
    std::weak_ptr<QuillonPopupView> weakSheet = self();
    if (contentView_) {
        // The shown panel goes down first; the new one comes up after it.
        dismissPanel([weakSheet, host, contentView, belowView, showDuration, dismissDuration] {
            auto sheet = weakSheet.lock();
            if (!sheet) return;
            sheet->showPanel(host, contentView, belowView, showDuration, dismissDuration);
            // Set after the re-show but before the dismiss handler, which dismissPanel calls after
            // this completion, so the handler gets replaced.
            sheet->dismissReasonType_ = replaced;
        });
        return;
    }

    // The durations are kept on the instance; dismissPanel reads dismissDuration_ later.
    showDuration_ = showDuration;
    dismissDuration_ = dismissDuration;
    contentView_ = contentView;
    setFrame(host->bounds());
    // belowView is honoured only when it is a direct subview of host; otherwise the sheet goes on
    // top of the host's subviews.
    if (belowView && belowView->superview() == host.get()) {
        host->insertSubviewBelow(self(), belowView.get());
    } else {
        host->addSubview(self());
    }

    // The overlay is added before the panel so the panel sits above it; the overlay fills the
    // sheet, which fills the host.
    auto overlay = overlayView();
    overlay->setFrame(bounds());
    addSubview(overlay);
    addSubview(contentView);

    // The panel's preset frame is where the slide ends; it starts just below the bottom edge, e.g.
    // host height 800 and target y 500 start it at y 800 with the same x and size.
    const CGRect target = contentView->frame();
    contentView->setFrame(
        CGRect(target.origin.x, bounds().size.height, target.size.width, target.size.height));

    // Blocks further showPanel calls until the slide's completion clears it; animations are
    // switched on so the slide runs even if they were turned off.
    animating_ = true;
    UIView::setAnimationsEnabled(true);
    UIView::animate(
        showDuration,
        [&] {
            overlay->setAlpha(overlayAlpha);
            contentView->setFrame(target);
        },
        [weakSheet](bool) {
            auto sheet = weakSheet.lock();
            if (!sheet) return;
            sheet->animating_ = false;
            if (sheet->showCompleteHandler_) {
                auto handler = sheet->showCompleteHandler_;  // it may replace itself
                handler();
            }
        });
}

void QuillonPopupView::dismissPanel(Completion completion) {
    auto overlay = overlayView();
    // The panel and height are read now; the completion instead removes whatever contentView_
    // holds when the slide ends.
    auto panel = contentView_;
    const CGFloat height = bounds().size.height;

    // Set even though dismissPanel never checks it, so shows asked for during the dismissal are
    // dropped.
    animating_ = true;
    std::weak_ptr<QuillonPopupView> weakSheet = self();
    UIView::animate(
        dismissDuration_,
        [&] {
            overlay->setAlpha(0);
            if (panel) {
                const CGRect f = panel->frame();
                panel->setFrame(CGRect(f.origin.x, height, f.size.width, f.size.height));
            }
        },
        [weakSheet, completion = std::move(completion)](bool) {
            auto sheet = weakSheet.lock();
            if (!sheet) return;
            // animating_ and contentView_ are reset before completion runs, so a showPanel from
            // the completion, as in the replace path, goes ahead.
            sheet->animating_ = false;
            // Whatever is shown when the slide ends goes, so the sheet is idle.
            if (auto shown = sheet->contentView_) shown->removeFromSuperview();
            sheet->removeFromSuperview();
            sheet->contentView_ = nullptr;
            if (completion) completion();
            // The handler runs last, so it sees any reason the completion just set.
            if (sheet->dismissHandler_) {
                auto handler = sheet->dismissHandler_;
                handler(sheet->dismissReasonType_);
            }
        });
}

// The reason is set in the completion, which runs before the dismiss handler reads it.
void QuillonPopupView::overlayViewClick(UIControl&) {
    std::weak_ptr<QuillonPopupView> weakSheet = self();
    dismissPanel([weakSheet] {
        if (auto sheet = weakSheet.lock()) sheet->dismissReasonType_ = overlayTapped;
    });
}
