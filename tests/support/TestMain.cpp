#include "tests/support/LoopbackOnlyNetwork.h"

#include <gtest/gtest.h>
#include <QtGui/QGuiApplication>

#include <cstdio>

// Every test binary runs inside one headless application object, on a
// network that reaches loopback alone.
int main(int argc, char** argv) {
    LoopbackOnlyNetwork::install();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    // A run that tested nothing (a filter that matches no test, a stray
    // GTEST_FILTER in the environment) must not pass as green.
    if (result == 0 && !GTEST_FLAG_GET(list_tests) &&
        ::testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fprintf(stderr, "no test ran\n");
        return 1;
    }
    return LoopbackOnlyNetwork::exitCode(result);
}
