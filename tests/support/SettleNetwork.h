#pragma once
// The settle step for tests of the app's own client against the loopback
// server (see settleUntilIdle()).
#include "api/client/SystemNetWorkTools.h"
#include "platform/kits/HttpImageSource.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/WaitUntil.h"

// Every request the client sent is answered and its reply handled, and every
// picture fetched over the network has come in: a picture a screen asked for
// reaches the server before the settle ends, never in the middle of what a
// test counts next. A picture reply held back keeps the network busy, as an
// API reply does. A scripted picture source is no network and is not waited for.
inline bool networkIdle(const LoopbackServer& server) {
    return server.allHandled() && SystemNetWorkTools::requestsInFlight() == 0 &&
           HttpImageSource::fetchesInFlight() == 0;
}

inline bool settleNetwork(const LoopbackServer& server, int timeoutMs = 5000) {
    return settleUntilIdle([&] { return networkIdle(server); }, timeoutMs);
}

// settleNetwork(), then a frame at a time until `done`, `limit` virtual seconds at most.
inline bool settleNetworkUntil(const LoopbackServer& server, const std::function<bool()>& done,
                               double limit = 10, int timeoutMs = 5000) {
    return settleUntil([&] { return networkIdle(server); }, done, limit, timeoutMs);
}
