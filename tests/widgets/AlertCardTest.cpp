/*
 * Checks AlertCard::show. It puts a caller's card view inside an FDAlertView and hands a Close
 * callable to a setup function, which here wires Close into the card's two button handlers.
 * makeCard builds the card with buttons whose actions run the Card's handler members. The tests
 * tap those buttons through UIDriver and watch the alert's superview and lifetime.
 */
#include "widgets/AlertCard.h"

#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "widgets/FDAlertView.h"

#include <gtest/gtest.h>

namespace {

class AlertCardTest : public ::testing::Test {
protected:
    // A plain root screen in a key window gives the alert a place to show.
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        window = UIWindow::create();
        window->setRootViewController(UIViewController::create());
        window->makeKeyAndVisible();
        driver.settle();
    }
    // Clearing the root releases the views each test left in the window.
    void TearDown() override { window->setRootViewController(nullptr); }

    // A card with a cancel and a confirm button, each running its handler.
    struct Card {
        std::shared_ptr<UIView> view;
        std::function<void()> cancel;
        std::function<void()> confirm;
    };
    std::shared_ptr<Card> makeCard() {
        auto card = std::make_shared<Card>();
        card->view = UIView::create(CGRect(0, 0, 240, 120));
        card->view->setBackgroundColor(UIColor::whiteColor());
        struct Control {
            const char* title;
            // A pointer to the Card member to run, so one loop builds both buttons.
            std::function<void()> Card::*handler;
            CGFloat x;
        };
        for (const Control& control :
             {Control{"取消", &Card::cancel, 10}, Control{"确定", &Card::confirm, 130}}) {
            auto button = UIButton::create(CGRect(control.x, 60, 100, 40));
            button->setTitle(QString::fromUtf8(control.title), UIControlState::normal);
            // The action holds the card weakly. The card owns its view, which owns the button and
            // its action, so a strong capture would keep the card alive for good.
            std::weak_ptr<Card> weak = card;
            button->addAction(
                [weak, handler = control.handler](UIControl&) {
                    // A handler that is still empty, as before show has wired it, makes the tap do
                    // nothing.
                    if (auto c = weak.lock(); c && (*c).*handler) ((*c).*handler)();
                },
                UIControlEvent::touchUpInside);
            card->view->addSubview(button);
        }
        return card;
    }

    VirtualTime time;
    UIDriver driver;
    std::shared_ptr<UIWindow> window;
};

}  // namespace

TEST_F(AlertCardTest, EitherControlClosesTheCardOnceAndNothingKeepsItAlive) {
    auto card = makeCard();
    int confirmed = 0;
    auto alert = AlertCard::show(card->view, [&](const AlertCard::Close& close) {
        card->cancel = close;
        card->confirm = [close, &confirmed] {
            close();
            ++confirmed;
        };
    });
    ASSERT_NE(alert, nullptr);
    EXPECT_NE(alert->superview(), nullptr);
    EXPECT_EQ(card->view->superview(), alert.get());
    // Lets the show animation finish before tapping.
    driver.advance(0.35);

    ASSERT_TRUE(driver.tap(QStringLiteral("确定")));
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(alert->superview(), nullptr);
    // The cancel button is gone too, so the whole card left the screen with the alert.
    EXPECT_FALSE(driver.findView(QStringLiteral("取消")));

    // Shown again by its owner, the spent close leaves it up.
    alert->showWithAnimation(false);
    card->cancel();
    card->confirm();
    EXPECT_NE(alert->superview(), nullptr);
    // The confirm handler still counts, but its close no longer hides.
    EXPECT_EQ(confirmed, 2);

    // The card's handlers hold the alert weakly: once hidden and let go, it is gone.
    std::weak_ptr<FDAlertView> weak = alert;
    alert->hide();
    alert.reset();
    // Gives the hide time to finish before checking that nothing holds the alert.
    driver.advance(0.35);
    EXPECT_TRUE(weak.expired());
    card->cancel();  // a close outliving its alert does nothing
}

TEST_F(AlertCardTest, TheCancelClosesWithoutTheConfirm) {
    auto card = makeCard();
    int confirmed = 0;
    std::weak_ptr<FDAlertView> weak = AlertCard::show(card->view, [&](const AlertCard::Close& close) {
        card->cancel = close;
        card->confirm = [close, &confirmed] {
            close();
            ++confirmed;
        };
    });
    // The result of show is held only weakly here.
    ASSERT_FALSE(weak.expired());  // the window holds it while shown
    driver.advance(0.35);
    ASSERT_TRUE(driver.tap(QStringLiteral("取消")));
    driver.advance(0.35);
    // Once the hide has finished, the alert is released.
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(confirmed, 0);
    EXPECT_FALSE(driver.findView(QStringLiteral("确定")));
}
