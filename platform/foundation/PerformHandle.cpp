/*
 * Forwards cancel and pending checks to MainScheduler through a weak reference, so a handle never
 * keeps work alive.
 */
#include "platform/foundation/PerformHandle.h"

#include "platform/foundation/MainScheduler.h"

void PerformHandle::cancel() {
    if (auto work = work_.lock()) MainScheduler::cancel(work);
    work_.reset();
}

bool PerformHandle::isPending() const {
    auto work = work_.lock();
    return work && MainScheduler::isQueued(*work);
}
