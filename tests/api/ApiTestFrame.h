#pragma once

#include "platform/foundation/Clock.h"
#include "platform/kits/LocalAnalytics.h"
#include "platform/persistence/Sandbox.h"
#include "platform/persistence/Settings.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>
#include <QtCore/QDateTime>
#include <QtCore/QTemporaryDir>

// What a test of the API frame stands on: a fresh sandbox, an analytics log
// to read the frame's events from, the virtual clock at a fixed instant and a
// loopback server to answer the calls. Settings are reset afterwards.
class ApiTestFrame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sandbox.isValid());
        Sandbox::setRoot(sandbox.path());
        Analytics::setShared(analytics);
        Clock::useVirtual(QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
    }
    void TearDown() override {
        Clock::useReal();
        Settings::reset();
        Sandbox::setRoot({});
    }

    QTemporaryDir sandbox;
    std::shared_ptr<LocalAnalytics> analytics = std::make_shared<LocalAnalytics>();
    LoopbackServer server;
};
