/*
 * Slides a view vertically in or out against the bottom edge of a host, using the block animation
 * helper with weakGuard around each block.
 */
#include "widgets/BottomSlide.h"

#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIView.h"

void BottomSlide::showInView(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& host) {
    // With either pointer null there is nothing to add, and nothing happens.
    if (!view || !host) return;
    const CGFloat hostHeight = host->bounds().size.height;
    CGRect frame = view->frame();
    // The start position is just off the host's bottom, so the slide reveals the view from below.
    frame.origin.y = hostHeight;
    view->setFrame(frame);
    host->addSubview(view);
    UIView::animate(kDuration, weakGuard(view, [v = view.get(), hostHeight] {
                        CGRect f = v->frame();
                        f.origin.y = hostHeight - f.size.height;
                        v->setFrame(f);
                    }));
}

void BottomSlide::close(const std::shared_ptr<UIView>& view, std::function<void()> done) {
    UIView* parent = view ? view->superview() : nullptr;
    if (!parent) {
        if (done) done();
        return;
    }
    // The parent's height is read before the animation, so the end position is fixed at the moment
    // close is called.
    const CGFloat parentHeight = parent->bounds().size.height;
    UIView::animate(kDuration,
                    weakGuard(view,
                              [v = view.get(), parentHeight] {
                                  CGRect f = v->frame();
                                  f.origin.y = parentHeight;
                                  v->setFrame(f);
                              }),
                    weakGuard(view, [v = view.get(), done = std::move(done)](bool) {
                        v->removeFromSuperview();
                        if (done) done();
                    }));
}
