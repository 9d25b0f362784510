#pragma once
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/BarLookGuard.h"
#include "tests/support/TestSandbox.h"
#include "widgets/screens/ViewPagerController.h"
#include "widgets/screens/ViewPagerDataSource.h"

#include <gtest/gtest.h>
#include <QtCore/QStringList>

#include <map>
#include <set>

// A pager screen that is its own data source and delegate, as the app's
// pager screens are. Tabs are labels "Tab i"; pages are plain screens in a
// colour of their own. It writes the change messages it answers into
// `changes` and what the page controller asks of it into `trace`.
class TestPager : public ViewPagerController, public ViewPagerDataSource, public ViewPagerDelegate {
public:
    static std::shared_ptr<TestPager> create(quint64 tabCount) {
        auto pager = std::shared_ptr<TestPager>(new TestPager());
        pager->tabs = tabCount;
        pager->setDataSource(std::weak_ptr<ViewPagerDataSource>(pager));
        pager->setDelegate(std::weak_ptr<ViewPagerDelegate>(pager));
        return pager;
    }

    static UIColor pageColour(quint64 index) {
        static const UIColor colours[] = {
            UIColor::colorWithRed(0.85, 0.25, 0.2), UIColor::colorWithRed(0.2, 0.6, 0.3),
            UIColor::colorWithRed(0.2, 0.35, 0.8), UIColor::colorWithRed(0.8, 0.6, 0.1)};
        return colours[index % 4];
    }

    // ---- What it answers.
    quint64 tabs = 3;
    bool answersOptions = true;
    std::map<ViewPagerOption, double> options;
    std::map<ViewPagerComponent, UIColor> colours;  // empty: colours not answered
    int changeForm = 3;                             // 1, 2 or 3: which change message it implements; 0 none
    bool pagesAsViews = false;
    std::set<quint64> emptyTabs;  // no tab view
    std::set<quint64> nullPages;  // answers no controller

    // ---- What it heard.
    QStringList changes;
    QStringList trace;
    int optionAsks = 0;

    quint64 numberOfTabsForViewPager(ViewPagerController&) override { return tabs; }
    std::shared_ptr<UIView> viewPagerViewForTab(ViewPagerController&, quint64 index) override {
        if (emptyTabs.count(index)) return nullptr;
        auto label = UILabel::create(CGRect(0, 0, 60, 20));
        label->setText(QStringLiteral("Tab %1").arg(index));
        return label;
    }
    DelegateAnswer<std::shared_ptr<UIViewController>> viewPagerContentViewControllerForTab(
        ViewPagerController&, quint64 index) override {
        if (pagesAsViews) return std::nullopt;
        if (nullPages.count(index)) return std::shared_ptr<UIViewController>();
        auto page = UIViewController::create();
        page->view()->setBackgroundColor(pageColour(index));
        return page;
    }
    DelegateAnswer<std::shared_ptr<UIView>> viewPagerContentViewForTab(ViewPagerController&,
                                                                       quint64 index) override {
        if (!pagesAsViews) return std::nullopt;
        auto plain = UIView::create(CGRect(0, 0, 10, 10));
        plain->setBackgroundColor(pageColour(index));
        return plain;
    }

    Implemented viewPagerDidChangeTab(ViewPagerController&, quint64 index) override {
        if (changeForm != 1) return Implemented::no;
        changes << QStringLiteral("to %1").arg(index);
        return Implemented::yes;
    }
    Implemented viewPagerDidChangeTabFrom(ViewPagerController&, quint64 index, quint64 from) override {
        if (changeForm != 2) return Implemented::no;
        changes << QStringLiteral("to %1 from %2").arg(index).arg(from);
        return Implemented::yes;
    }
    Implemented viewPagerDidChangeTabSwiped(ViewPagerController&, quint64 index, quint64 from,
                                            bool swiped) override {
        if (changeForm != 3) return Implemented::no;
        changes << QStringLiteral("to %1 from %2 %3")
                       .arg(index)
                       .arg(from)
                       .arg(swiped ? QStringLiteral("swiped") : QStringLiteral("chosen"));
        return Implemented::yes;
    }
    DelegateAnswer<double> viewPagerValueForOption(ViewPagerController&, ViewPagerOption option,
                                                   double defaultValue) override {
        if (!answersOptions) return std::nullopt;
        ++optionAsks;
        auto it = options.find(option);
        return it != options.end() ? it->second : defaultValue;
    }
    DelegateAnswer<UIColor> viewPagerColorForComponent(ViewPagerController&, ViewPagerComponent component,
                                                       const UIColor& defaultColor) override {
        if (colours.empty()) return std::nullopt;
        auto it = colours.find(component);
        return it != colours.end() ? it->second : defaultColor;
    }

    // Spies on the page controller's questions and on the end of its
    // animated transitions.
    std::shared_ptr<UIViewController> viewControllerBeforeViewController(UIPageViewController& pages,
                                                                         UIViewController& page) override {
        trace << QStringLiteral("before %1").arg(indexForViewController(&page));
        return ViewPagerController::viewControllerBeforeViewController(pages, page);
    }
    Implemented scrollViewDidEndScrollingAnimation(UIScrollView& scrollView) override {
        trace << QStringLiteral("page animation ended");
        return ViewPagerController::scrollViewDidEndScrollingAnimation(scrollView);
    }

protected:
    TestPager() = default;
};

// A sandbox, the virtual clock and a key window whose root is a navigation
// stack (translucent bar, as the platform starts).
class PagerTest : public ::testing::Test {
protected:
    BarLookGuard barLook;  // the look this fixture changes goes back when it ends
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        UINavigationBar::resetAppearance();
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

    std::shared_ptr<TestPager> show(std::shared_ptr<TestPager> pager) {
        nav->setViewControllers({pager}, false);
        driver.settle();
        pager->trace.clear();
        return pager;
    }
    // Selects and lets every animation and deferred step finish.
    void selectAndSettle(TestPager& pager, quint64 index) {
        pager.selectTabAtIndex(index);
        driver.advance(1.0);
    }
    CGFloat stripOffset(TestPager& pager) { return pager.tabsView()->contentOffset().x; }

    TestSandbox sandbox;
    VirtualTime time;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UINavigationController> nav;
    UIDriver driver;
};
