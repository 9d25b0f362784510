/*
 * Base fixture for question-screen tests, built on a virtual clock so tests can advance time with
 * the driver instead of waiting. SetUp resets the main screen, installs the shell stores, shows a
 * 375 by 667 window holding the container and settles the driver before any test body runs.
 * TearDown clears the stored account, so a signIn in one test never carries into the next.
 */
#pragma once

#include "api/client/SystemNetWorkTools.h"
#include "api/records/UserModel.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILayoutContainerView.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "shell/stores/ShellStores.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ServedBy.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/ToastsShown.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>
#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <functional>

// A key window with a white layout container (where menus, alerts and toasts
// go), a fresh sandbox and the virtual clock.
class QuestionViewScreen : public ::testing::Test {
protected:
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        installShellStores();
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->makeKeyAndVisible();
        container = UILayoutContainerView::create(window->bounds());
        container->setBackgroundColor(UIColor::whiteColor());
        window->addSubview(container);
        driver.settle();
    }
    void TearDown() override { UserAccountTool::clearAccount(); }

    // Stores a user with the given id and a fixed display name, replacing any account already
    // saved.
    static void signIn(const QString& userId) {
        auto user = std::make_shared<UserModel>();
        user->userid = userId;
        user->user_name = QStringLiteral("测试用户");
        UserAccountTool::saveUserAccount(user);
    }
    // A view's rectangle in window coordinates.
    static CGRect inWindow(const UIView& view) { return view.convertRectToView(view.bounds(), nullptr); }
    // Runs the shared servedBy helper against this fixture's driver.
    void servedBy(const LoopbackServer& server) { ::servedBy(server, driver); }
    // Settles first so the screenshot shows finished layout. It saves the image under the name and
    // also returns it for comparison.
    QImage shoot(const QString& name) {
        driver.settle();
        const QImage image = driver.screenshot();
        saveTestImage(image, name);
        return image;
    }

    // Declaration order sets construction order, sandbox first, and destruction runs in reverse
    // after TearDown, so the window and container go before the driver, clock and sandbox.
    TestSandbox sandbox;
    VirtualTime time;
    UIDriver driver;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UILayoutContainerView> container;
};
