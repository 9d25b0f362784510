#pragma once
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/FakeShareKit.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "social/SocialRegistration.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/ToastsShown.h"

#include <gtest/gtest.h>

// A window on the virtual clock with the fake share kit installed.
class SocialShareTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        registerSocialTypes();
        kit = std::make_shared<FakeShareKit>();
        ShareKit::setShared(kit);
        window = UIWindow::create();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        ShareKit::setShared(nullptr);
        window.reset();
        // The installed share apps are app-wide settings: a later test would
        // otherwise build its panels and grids with this test's apps.
        Settings::reset();
    }
    static void setShareApps(bool wechat, bool qq) {
        Settings::set(QStringLiteral("share.wechatInstalled"), wechat);
        Settings::set(QStringLiteral("share.qqInstalled"), qq);
    }
    // The texts of the toasts on screen now.
    QStringList toasts() const {
        const auto w = UIWindow::keyWindow();
        return w ? toastsUnder(*w) : QStringList{};
    }

    TestSandbox sandbox;
    VirtualTime time;
    UIDriver driver;
    std::shared_ptr<FakeShareKit> kit;
    std::shared_ptr<UIWindow> window;
};
