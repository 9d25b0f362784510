/*
 * Each non-null view gets two chained half-duration animations: a shrink to `scale`, then a second
 * half that either restores the identity transform or changes nothing. Null entries are skipped,
 * so neither they nor an empty list ever run the completion.
 */
#include "widgets/PressAnimation.h"

#include "platform/ui/UIView.h"

void PressAnimation::scaleWithStartViews(const std::vector<std::shared_ptr<UIView>>& views, bool keepForwards,
                                         double scale, double duration, std::function<void()> completeBlock) {
    const double half = duration * 0.5;
    for (const auto& view : views) {
        if (!view) continue;
        // The animation holds its view and the callback until the second half ends.
        UIView::animate(
            half, [view, scale] { view->setTransform(CGAffineTransform::makeScale(scale, scale)); },
            [view, keepForwards, half, completeBlock](bool) {
                UIView::animate(
                    half,
                    [view, keepForwards] {
                        // Without keepForwards this half still lasts `half` seconds, so the
                        // completion waits while the view stays shrunk.
                        if (keepForwards) view->setTransform(CGAffineTransform::identity());
                    },
                    [completeBlock](bool) {
                        if (completeBlock) completeBlock();
                    });
            });
    }
}
