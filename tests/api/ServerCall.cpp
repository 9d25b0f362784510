/*
 * Runs one call through startServerCall, then waits up to 30 seconds each for the first answer,
 * for the loopback server to finish and for no client request to be in flight, and checks that
 * exactly one answer arrived.
 */
#include "tests/api/ServerCall.h"

#include "api/client/SystemNetWorkTools.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

ServerOutcome callServerOnce(LoopbackServer& server, ServerWay way) {
    ServerOutcome o;
    startServerCall(way, server.url(QStringLiteral("call.htm")), [&o](const ServerOutcome& answer) {
        // The answer overwrites o, so the count is saved first and restored plus one; o keeps the
        // last answer's fields and the number of answers.
        const int answers = o.answers;
        o = answer;
        o.answers = answers + 1;
    });
    EXPECT_TRUE(waitUntil([&] { return o.answers > 0; }, 30000));
    // A second answer would be on its way once the server is done.
    EXPECT_TRUE(waitUntil([&] { return server.allHandled(); }, 30000));
    EXPECT_TRUE(waitUntil([&] { return SystemNetWorkTools::requestsInFlight() == 0; }, 30000));
    // Delivers any queued events, so a late second answer is counted before the check.
    processPendingEvents();
    EXPECT_EQ(o.answers, 1);
    return o;
}
