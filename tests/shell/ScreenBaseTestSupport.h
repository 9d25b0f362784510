#pragma once
#include "api/records/HonorModel.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "shell/bases/BaseViewController.h"
#include "shell/contracts/HonorCard.h"
#include "tests/support/BarLookGuard.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>
#include <QtCore/QStringList>

// A stand-in honor card for the shell's tests: it writes what it is asked
// into a shared log and, when shown, runs the completion at once.
class FakeHonorCard : public HonorCard {
public:
    static std::shared_ptr<FakeHonorCard> create() {
        return std::shared_ptr<FakeHonorCard>(new FakeHonorCard());
    }
    static QStringList& log() {
        static QStringList entries;
        return entries;
    }

    void setHonorModel(const std::shared_ptr<HonorModel>& model) override {
        model_ = model;
        log() << QStringLiteral("card model %1").arg(model ? model->rolename : QStringLiteral("none"));
    }
    std::shared_ptr<HonorModel> honorModel() const override { return model_; }
    void showInview(const std::shared_ptr<UIView>& host, Block completion) override {
        log() << QStringLiteral("card shown");
        host->addSubview(sharedView());
        if (completion) completion();
    }
    void selectStartType(quint64 type) override { log() << QStringLiteral("card star %1").arg(type); }

private:
    FakeHonorCard() : HonorCard(CGRect(0, 0, 200, 200)) {}
    std::shared_ptr<HonorModel> model_;
};

// The honors screen as the shell's tests know it, and a subclass of it.
class TestHonorScreen : public BaseViewController {
public:
    static std::shared_ptr<TestHonorScreen> create() {
        return std::shared_ptr<TestHonorScreen>(new TestHonorScreen());
    }

protected:
    TestHonorScreen() = default;
};

class TestHonorSubScreen : public TestHonorScreen {
public:
    static std::shared_ptr<TestHonorSubScreen> create() {
        return std::shared_ptr<TestHonorSubScreen>(new TestHonorSubScreen());
    }

protected:
    TestHonorSubScreen() = default;
};

// A screen that counts its back actions.
class CountingBackScreen : public BaseViewController {
public:
    static std::shared_ptr<CountingBackScreen> create() {
        return std::shared_ptr<CountingBackScreen>(new CountingBackScreen());
    }
    void backAction() override {
        ++backs;
        BaseViewController::backAction();
    }
    int backs = 0;

protected:
    CountingBackScreen() = default;
};

inline void registerScreenBaseTestDoubles() {
    BaseViewController::registerTypes();
    registerType<TestHonorScreen, BaseViewController>("HonorViewController", "BaseViewController");
    registerType<TestHonorSubScreen, TestHonorScreen>("TestHonorSubScreen", "HonorViewController");
    UINib::registerNib(HonorCard::nibName(),
                       [] { return std::vector<std::shared_ptr<UIView>>{FakeHonorCard::create()}; });
}

// A sandbox, the virtual clock and a key window whose root is a navigation
// stack (its view is the layout container that takes the strip and HUD).
class ScreenBaseTest : public ::testing::Test {
protected:
    BarLookGuard barLook;  // the look this fixture changes goes back when it ends
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        UINavigationBar::resetAppearance();
        registerScreenBaseTestDoubles();
        FakeHonorCard::log().clear();
        window = UIWindow::create();
        nav = UINavigationController::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        driver.settle();
    }
    void TearDown() override {
        window->setRootViewController(nullptr);
        Settings::reset();
    }

    // Shows `screen` as the only screen of the stack.
    template <class T>
    std::shared_ptr<T> show(std::shared_ptr<T> screen) {
        nav->setViewControllers({screen}, false);
        driver.settle();
        return screen;
    }
    std::vector<UIView*> strips() const {
        std::vector<UIView*> found;
        if (UIView* container = UIWindow::keyLayoutContainerView())
            for (const auto& v : container->subviews())
                if (v->tag() == BaseViewController::kTopStateViewTag) found.push_back(v.get());
        return found;
    }

    TestSandbox sandbox;
    VirtualTime time;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UINavigationController> nav;
    UIDriver driver;
};
