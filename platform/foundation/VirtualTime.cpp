/*
 * Drives the test clock: setup and teardown drain background work before switching Clock and
 * resetting MainScheduler, and each step runs scheduled work up to a virtual target time.
 */
#include "platform/foundation/VirtualTime.h"

#include "platform/foundation/BackgroundQueue.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/MainScheduler.h"

#include <QtCore/QTimeZone>

VirtualTime::VirtualTime(const QDateTime& wallStart) {
    BackgroundQueue::waitUntilIdle();
    Clock::useVirtual(wallStart);
    MainScheduler::reset();
}

VirtualTime::~VirtualTime() {
    BackgroundQueue::waitUntilIdle();
    MainScheduler::reset();
    Clock::useReal();
}

void VirtualTime::advance(double seconds) {
    // NaN or negative steps become 0, so time never runs backward.
    if (!(seconds > 0)) seconds = 0;
    MainScheduler::runVirtual(Clock::now() + seconds);
}

void VirtualTime::runUntilIdle() {
    MainScheduler::runVirtual(Clock::now());
}

double VirtualTime::now() {
    return Clock::now();
}

QDateTime VirtualTime::defaultStart() {
    return QDateTime(QDate(2024, 3, 1), QTime(8, 0), QTimeZone::utc());
}
