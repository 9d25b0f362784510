#pragma once

#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/ViewTree.h"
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
    // Scrolled to its end, a thumb pushing the list up from low on it, held
    // a moment before it lifts: the list's pull-up begins.
    void pullUp(UIScrollView& list);
    // The list page of class T on screen: the one whose visible table it feeds.
    template <class T>
    std::shared_ptr<T> visibleListPage() const {
        for (const auto& table : view_tree::findAll<UITableView>(*app.window()))
            if (auto page = std::dynamic_pointer_cast<T>(table->dataSource()))
                if (driver.isVisible(*table)) return page;
        return nullptr;
    }

    TestSandbox sandbox;
    VirtualTime time;
    AppHarness app;
    UIDriver driver;
};
