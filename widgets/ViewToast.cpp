#include "widgets/ViewToast.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIView.h"
#include "widgets/Palette.h"
#include "widgets/UIViewExtension.h"

namespace {

// How long removeTipView's fade to alpha 0 takes.
constexpr double kTipFadeSeconds = 1.0;
constexpr CGFloat kTipCornerRadius = 8;

// The removal waits in the default mode; a view already gone is left alone.
void scheduleTipRemoval(const std::shared_ptr<UIView>& view, float showTime) {
    // Only a weak reference is captured, so the pending removal does not keep the view alive past
    // its owners.
    std::weak_ptr<UIView> weak = view;
    RunLoop::performAfterDelay(showTime, [weak] {
        if (auto v = weak.lock()) ViewToast::removeTipView(v);
    });
}

}  // namespace

void ViewToast::showToastWithTipView(const std::shared_ptr<UIView>& tipView, float showTime,
                                     quint64 locationStyle, bool hasCover, bool coverTapHide) {
    if (!tipView) return;
    const auto container = UIViewExtension::layoutContainerView();
    if (!container) return;
    const CGRect area = container->bounds();

    if (hasCover) {
        // The cover spans the container's bounds and is added before the tip, so it lies under the
        // tip.
        auto cover = UIView::create(area);
        cover->setBackgroundColor(palette::backdrop());
        container->addSubview(cover);
        if (coverTapHide) {
            auto tap = UITapGestureRecognizer::create();
            tap->addAction([](UIGestureRecognizer& r) { ViewToast::coverViewTap(r); });
            cover->addGestureRecognizer(tap);
        }
        // The cover is removed after the same delay as the tip.
        scheduleTipRemoval(cover, showTime);
    }

    // Tag lookup can return the container itself, so that case is skipped. The old tip is removed
    // at once, without a fade.
    if (UIView* old = container->viewWithTag(tipViewTag); old && old != container.get())
        old->removeFromSuperview();

    tipView->setTag(tipViewTag);
    tipView->layer()->setCornerRadius(kTipCornerRadius);
    tipView->setClipsToBounds(true);
    CGRect frame = tipView->frame();
    // Centred horizontally: an area width of 375 and a tip width of 200 give x = 87.5.
    frame.origin.x = area.origin.x + area.size.width / 2 - frame.size.width / 2;
    switch (locationStyle) {
        case 0:
            frame.origin.y = 70;
            break;
        case 1:
            frame.origin.y = area.size.height / 2;
            break;
        case 2:
            frame.origin.y = area.size.height - 100;
            break;
        default:
            break;
    }
    tipView->setFrame(frame);
    container->addSubview(tipView);
    // Raised above anything added since, the cover included.
    container->bringSubviewToFront(tipView.get());
    scheduleTipRemoval(tipView, showTime);
}

void ViewToast::coverViewTap(UIGestureRecognizer& recognizer) {
    UIView* cover = recognizer.view();
    if (!cover) return;
    UIView* container = cover->superview();
    // Holds the cover alive while it leaves its superview, since the recognizer gives only a raw
    // pointer.
    const auto keep = cover->sharedView();
    cover->removeFromSuperview();
    // A cover that had no superview leaves no container in which to find the tip.
    if (!container) return;
    if (UIView* tip = container->viewWithTag(tipViewTag); tip && tip != container)
        removeTipView(tip->sharedView());
}

void ViewToast::removeTipView(const std::shared_ptr<UIView>& view) {
    if (!view) return;
    // The fade holds the view until it ends.
    UIView::animate(
        kTipFadeSeconds, [view] { view->setAlpha(0); },
        [view](bool) {
            view->removeFromSuperview();
            // The alpha goes back to 1 after the view leaves its superview, so if it is shown
            // again it appears opaque. The completion's bool is not used.
            view->setAlpha(1);
        });
}
