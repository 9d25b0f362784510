/*
 * Turns a badge from a display link: start makes the link, each frame runs step, and stop or the
 * destructor invalidates it. The callback captures the badge weakly, so once the badge is freed
 * its frames do nothing.
 */
#include "widgets/HonorBadgeSpin.h"

#include "platform/ui/CADisplayLink.h"
#include "platform/ui/UIImageView.h"

HonorBadgeSpin::~HonorBadgeSpin() {
    if (link_) link_->invalidate();
}

void HonorBadgeSpin::start(const std::shared_ptr<UIImageView>& badge) {
    // A second start keeps turning the first badge, and a null badge starts nothing.
    if (link_ || !badge) return;
    badge_ = badge;
    std::weak_ptr<UIImageView> weak = badge;
    link_ = CADisplayLink::create(weak, [weak](CADisplayLink&) {
        if (auto view = weak.lock()) step(view);
    });
    link_->addToRunLoop();
}

void HonorBadgeSpin::stop() {
    if (link_) {
        link_->invalidate();
        link_.reset();
    }
    // Puts the badge upright even when stop is called while not running, as long as the badge
    // still exists.
    if (auto badge = badge_.lock()) badge->setTransform(CGAffineTransform::identity());
}

void HonorBadgeSpin::step(const std::shared_ptr<UIImageView>& badge) {
    // The step is added to the current transform, so the angle keeps growing rather than being set
    // anew.
    UIView::animate(kStepSeconds, [badge] { badge->setTransform(badge->transform().rotated(kStepRadians)); });
}
