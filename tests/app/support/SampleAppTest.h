#pragma once

#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIDriver.h"
#include "tests/app/support/AppHarness.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>

#include <memory>

class UIScrollView;
class UIViewController;

// The fixture of the app tests that walk the running app over the sample
// server: a sandbox of its own, the virtual clock, the app and a driver, on a
// screen of the default size.
class SampleAppTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Settles the app, a second, and again (sample_question_road::settleAWhile).
    void settleAWhile();
    // The screen the user looks at.
    std::shared_ptr<UIViewController> visible() const;
    // A thumb pulling the list down from its top, held a moment before it
    // lifts: the list's pull-down begins.
    void pullDown(UIScrollView& list);

    TestSandbox sandbox;
    VirtualTime time;
    AppHarness app;
    UIDriver driver;
};
