#pragma once

#include <functional>

// Runs the main event loop until `done` holds or `timeoutMs` of real time
// have passed (a guard against a hung test, not a measure of anything).
// Returns the last value of `done`.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Runs the event loop for a moment so that late deliveries show up.
void drainEvents(int ms = 50);

// One turn of the event loop: what is posted now is delivered, deferred
// deletes included. After the other side is known to be done (for instance
// LoopbackServer::allHandled()), a delivery that is still to come shows up
// here without waiting any real time.
void processPendingEvents();
