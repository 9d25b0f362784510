/*
 * Begins ignoring interaction events when created and ends that share at most once, either in
 * release or when the object is destroyed.
 */
#include "platform/ui/InteractionHold.h"

#include "platform/ui/UIApplication.h"

std::shared_ptr<InteractionHold> InteractionHold::take() {
    return std::shared_ptr<InteractionHold>(new InteractionHold());
}

InteractionHold::InteractionHold() {
    auto& app = UIApplication::sharedApplication();
    generation_ = app.interactionGeneration();
    app.beginIgnoringInteractionEvents();
}

InteractionHold::~InteractionHold() {
    release();
}

void InteractionHold::release() {
    // This guard makes release idempotent, so the destructor after an explicit release does
    // nothing.
    if (!held_) return;
    held_ = false;
    auto& app = UIApplication::sharedApplication();
    // If the application's generation changed since this hold was taken, the count was reset and
    // this hold has nothing left to end.
    if (app.interactionGeneration() == generation_) app.endIgnoringInteractionEvents();
}
