#include "tests/support/WaitUntil.h"

#include "platform/foundation/VirtualTime.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QTimer>

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    // Another thread (the loopback server's) changes what `done` reads without
    // posting anything here: a short timer wakes the loop to look again.
    QTimer wake;
    wake.setInterval(2);
    wake.start();
    while (!done()) {
        if (deadline.hasExpired()) return done();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void processPendingEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool settleUntilIdle(const std::function<bool()>& idle, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const bool quiet = waitUntil(
            [&] {
                VirtualTime::runUntilIdle();
                return idle();
            },
            int(qMax<qint64>(0, deadline.remainingTime())));
        if (!quiet) return false;
        // A handled reply may have posted work that sends the next request.
        processPendingEvents();
        VirtualTime::runUntilIdle();
        if (idle()) return true;
    }
}

bool settleUntil(const std::function<bool()>& idle, const std::function<bool()>& done, double limit,
                 int timeoutMs) {
    constexpr double frame = 1.0 / 60;
    for (double moved = 0;; moved += frame) {
        if (!settleUntilIdle(idle, timeoutMs)) return false;
        if (done()) return true;
        if (moved >= limit) return false;
        VirtualTime::advance(frame);
    }
}
