#include "essence/EssencePictureListViewController.h"
#include "essence/EssenceRegistration.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "shell/AppDelegate.h"
#include "shell/BaseViewController.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>

namespace {

UIView* essenceStrip() {
    if (UIView* container = UIWindow::keyLayoutContainerView())
        for (const auto& v : container->subviews())
            if (v->tag() == BaseViewController::kTopStateViewTag) return v.get();
    return nullptr;
}

}  // namespace

TEST(EssencePictureListTest, StripHiddenWhileShownAndDragsPostTheirDirection) {
    TestSandbox sandbox;
    VirtualTime time;
    UIScreen::mainScreen().resetToDefault();
    UIApplication::sharedApplication().resetForTesting();
    registerEssenceTypes();
    auto window = UIWindow::create();
    auto nav = UINavigationController::create();
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    UIDriver driver;
    driver.settle();
    nav->setViewControllers({BaseViewController::create()}, false);
    driver.settle();
    ASSERT_NE(essenceStrip(), nullptr);
    EXPECT_FALSE(essenceStrip()->isHidden());

    auto list = EssencePictureListViewController::create();
    AppDelegate::showImage(false);
    nav->pushViewController(list, false);
    driver.settle();
    EXPECT_TRUE(essenceStrip()->isHidden());
    EXPECT_TRUE(AppDelegate::isShowImage());

    // Dragging the list up posts 1, back down posts 2; under 10 pt nothing.
    Lifetime observer;
    QList<int> values;
    NotificationCenter::defaultCenter().addObserver(
        observer, EssencePictureListViewController::distanceChangeNotificationName(), [&](const Notification& n) {
            values << n.objectMap().value(EssencePictureListViewController::distanceChangeValueKey()).toInt();
        });
    auto& scroll = *list->collectionView();
    list->scrollViewWillBeginDragging(scroll);
    scroll.setContentOffset(CGPoint(0, 5));
    scroll.setContentOffset(CGPoint(0, 30));
    scroll.setContentOffset(CGPoint(0, -30));
    list->scrollViewDidEndDragging(scroll, false);
    scroll.setContentOffset(CGPoint(0, 60));
    EXPECT_EQ(values, QList<int>({1, 2}));

    nav->popViewControllerAnimated(false);
    driver.settle();
    EXPECT_FALSE(essenceStrip()->isHidden());
    EXPECT_FALSE(nav->isNavigationBarHidden());
    EXPECT_FALSE(AppDelegate::isShowImage());
    window->setRootViewController(nullptr);
    Settings::reset();
}
