#pragma once
// The wait a screen test makes after the screen has asked the loopback
// server for something.
#include "api/client/SystemNetWorkTools.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIDriver.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

// Every request the client sent to `server` answered and its reply handled,
// then the screens settled.
inline void servedBy(const LoopbackServer& server, UIDriver& driver) {
    ASSERT_TRUE(waitUntil([&] {
        processPendingEvents();
        VirtualTime::runUntilIdle();
        return server.allHandled() && SystemNetWorkTools::requestsInFlight() == 0;
    }));
    VirtualTime::runUntilIdle();
    driver.settle();
}
