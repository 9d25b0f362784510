#pragma once

#include <functional>

// Runs the main event loop until `done` holds or `timeoutMs` of real time
// have passed (a guard against a hung test, not a measure of anything).
// Returns the last value of `done`. It waits on the loop's events, never
// sleeps, and moves no virtual time.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// One turn of the event loop: what is posted now is delivered, deferred
// deletes included. After the other side is known to be done (for instance
// LoopbackServer::allHandled()), a delivery that is still to come shows up
// here without waiting any real time.
void processPendingEvents();

// The settle step of tests that talk to a server: with the virtual clock
// standing still, runs the event loop and the clock's due work until `idle`
// holds (every request sent answered and its reply handled), again while
// that work starts more. The real-time bound only guards against a hang.
// Because the clock never moves while a reply is on its way, how fast the
// machine is changes nothing a test can see. False on time-out.
bool settleUntilIdle(const std::function<bool()>& idle, int timeoutMs = 5000);

// Settles, then while `done` does not hold moves the virtual clock a frame
// and settles again, `limit` virtual seconds at most. For what comes after a
// reply and some time (a delayed request, a slide that ends in a load).
// False when `done` never held or a settle timed out.
bool settleUntil(const std::function<bool()>& idle, const std::function<bool()>& done, double limit = 10,
                 int timeoutMs = 5000);
