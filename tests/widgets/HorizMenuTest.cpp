/*
 * Drives HorizMenu in a test window through UIDriver, checking where its dark and plain forms
 * land, which child views they hold, how they paint and when they close. SetUp builds a 375 × 667
 * window whose white layout container holds a header row with a name label and a "···" anchor
 * button. The action helper makes the titled items, and each tap on one appends its index to
 * tapped. Each test shows menus and calls driver.settle so layout has run. It then checks frames,
 * screenshot pixels, or the full-size catcher view that a shown menu places in the container or
 * host, which an outside tap removes.
 */
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILayoutContainerView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/TestOutput.h"
#include "widgets/CustomBaseButton.h"
#include "widgets/HorizMenu.h"
#include "widgets/Palette.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace {

// An answer list behind the menus, in the window's layout container.
class HorizMenuTest : public ::testing::Test {
protected:
    // Sizes the window like a phone screen, in points. The header starts at y 80, so the anchor's
    // frame in the container is (320, 95, 40, 30), and the plain-menu test relies on its centre y
    // of 110.
    void SetUp() override {
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->makeKeyAndVisible();
        container = UILayoutContainerView::create(window->bounds());
        container->setBackgroundColor(UIColor::whiteColor());
        window->addSubview(container);
        header = UIView::create(CGRect(0, 80, 375, 60));
        container->addSubview(header);
        auto name = UILabel::create(CGRect(15, 10, 200, 20));
        name->setText(QStringLiteral("路人甲 · 扮演 初音未来"));
        name->setTextColor(palette::text());
        header->addSubview(name);
        anchor = UIButton::create(CGRect(320, 15, 40, 30));
        anchor->setTitle(QStringLiteral("···"), UIControlState::normal);
        anchor->setTitleColor(palette::pullText(), UIControlState::normal);
        header->addSubview(anchor);
        // Runs pending layout so the anchor's converted position is final before any menu measures
        // it.
        driver.settle();
    }

    // A white-titled action button of a fixed width, counting its taps.
    // Plain menus have no backdrop: their callers' buttons bring their own.
    std::shared_ptr<CustomBaseButton> action(const QString& title, CGFloat width, qint64 index,
                                             bool filled = false) {
        auto button = CustomBaseButton::create(CGRect(0, 0, width, 24));
        if (filled) button->setBackgroundColor(palette::text());
        button->setTitle(title, UIControlState::normal);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
        // The handler reports this stored index, so the tests can tell which item fired even
        // though every item shares the same handler.
        button->setIndex(index);
        button->addAction(
            [this](UIControl& sender) { tapped << static_cast<CustomBaseButton&>(sender).index(); },
            UIControlEvent::touchUpInside);
        return button;
    }

    VirtualTime time;
    UIDriver driver;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UILayoutContainerView> container;
    std::shared_ptr<UIView> header;
    std::shared_ptr<UIButton> anchor;
    // Indices of tapped items, in the order their touchUpInside actions ran.
    QList<qint64> tapped;
};

TEST_F(HorizMenuTest, TheDarkMenuEndsAtThePointWithItsTailToTheRight) {
    const CGPoint p(315, 110);
    auto menu = HorizMenu::showAtPoint(
        p, 30, {action(QStringLiteral("删除"), 50, 0), action(QStringLiteral("举报"), 50, 1)});
    driver.settle();
    ASSERT_TRUE(menu);
    // The backdrop is 10 + 50 + 50 = 110 wide and the tail adds 10, giving 120. x = p.x - 110 puts
    // the backdrop's right edge on the point, and y = 110 - 30 / 2 = 95 centres the 30-pt height
    // on it.
    EXPECT_EQ(menu->frame(), CGRect(p.x - 110, 95, 120, 30));
    // Backdrop, the two items from x 10 centred at h / 2, the tail.
    const auto& parts = menu->subviews();
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0]->frame(), CGRect(0, 0, 110, 30));
    EXPECT_DOUBLE_EQ(parts[0]->layer()->cornerRadius(), 5);
    EXPECT_TRUE(parts[0]->clipsToBounds());
    EXPECT_EQ(parts[0]->backgroundColor(), palette::text());
    // Items are 24 pt high in a 30-pt menu, so y = (30 - 24) / 2 = 3 centres them. Each item
    // starts where the last one ends, with no gap.
    EXPECT_EQ(parts[1]->frame(), CGRect(10, 3, 50, 24));
    EXPECT_EQ(parts[2]->frame(), CGRect(60, 3, 50, 24));
    EXPECT_EQ(parts[3]->frame(), CGRect(110, 0, 10, 30));
    // The catcher spans the whole container, so a tap anywhere outside the menu reaches it.
    auto catcher = menu->containerView();
    ASSERT_TRUE(catcher);
    EXPECT_EQ(catcher->superview(), container.get());
    EXPECT_EQ(catcher->frame(), CGRect(0, 0, 375, 667));

    const QImage shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("horiz_menu_dark.png"));
    // Converts points to screenshot pixels, since the screenshot may be taken at a scale above 1.
    const qreal k = shot.width() / 375.0;
    const auto at = [&](CGFloat x, CGFloat y) { return shot.pixelColor(int(k * x), int(k * y)); };
    EXPECT_EQ(at(p.x - 3, p.y + 12), palette::text().toQColor());          // dark up to P.x
    EXPECT_EQ(at(p.x + 2, p.y), palette::text().toQColor());               // the tail's base
    // Local point (118, 3) lies inside the tail's 10 × 30 box yet stays white, so the tail narrows
    // towards its right end instead of filling its box.
    EXPECT_EQ(at(p.x + 8, p.y - 12), QColor(Qt::white));                   // beside the tip
    // A point 0.3 pt in from the backdrop's top-left corner falls outside the 5-pt corner radius,
    // so the window's white shows through.
    EXPECT_EQ(at(menu->frame().origin.x + 0.3, 95.3), QColor(Qt::white));  // a rounded corner
}

TEST_F(HorizMenuTest, PlainMenusSitBesideTheAnchorOrCentredAboveThePoint) {
    // Beside an anchor view: its (x, centre y) in the container, the views
    // from x 0 at y 0, an empty 10-pt end, no backdrop and no tail picture.
    auto menu = HorizMenu::showAtPointInView(
        *anchor, 30, {action(QStringLiteral("删除"), 40, 0), action(QStringLiteral("举报"), 50, 1)});
    driver.settle();
    // The items end at the anchor's x. Width is 40 + 50 + 10 = 100, so x = 320 - (100 - 10) = 230,
    // and y = 110 - 15 = 95 centres the menu on the anchor's centre y.
    EXPECT_EQ(menu->frame(), CGRect(320 - 90, 80 + 30 - 15, 100, 30));
    ASSERT_EQ(menu->subviews().size(), 3u);
    // Unlike the dark menu, plain items start at y 0 rather than being centred in the height.
    EXPECT_EQ(menu->subviews()[0]->frame(), CGRect(0, 0, 40, 24));
    EXPECT_EQ(menu->subviews()[1]->frame(), CGRect(40, 0, 50, 24));
    EXPECT_EQ(menu->subviews()[2]->frame(), CGRect(90, 0, 10, 30));
    EXPECT_EQ(menu->containerView()->superview(), container.get());
    menu->dismiss();

    // Centred above a point inside a host, rounded half away from zero.
    struct Case {
        CGFloat px;
        CGFloat expectedX;
    };
    // Width is 40 + 36.5 + 10 = 86.5, so x = round(px - 43.25). So 100.75 gives 57.5 → 58, 40.75
    // gives -2.5 → -3, and 41.75 gives -1.5 → -2.
    for (const Case& c : {Case{100.75, 58}, Case{40.75, -3}, Case{41.75, -2}}) {
        SCOPED_TRACE(c.px);
        auto host = UIView::create(CGRect(0, 200, 375, 300));
        host->setBackgroundColor(palette::pageBackground());
        container->addSubview(host);
        auto plain = HorizMenu::create(CGRect(0, 0, 0, 30));
        plain->showInView(
            *host, CGPoint(c.px, 120),
            {action(QStringLiteral("复制"), 40, 0, true), action(QStringLiteral("回复"), 36.5, 1, true)});
        // y = 120 - 30 = 90 puts the menu's bottom edge on the point. The negative-x cases keep
        // their x, so the menu is not pushed back inside the host.
        EXPECT_EQ(plain->frame(), CGRect(c.expectedX, 90, 86.5, 30));
        auto catcher = plain->containerView();
        ASSERT_TRUE(catcher);
        EXPECT_EQ(catcher->superview(), host.get());
        EXPECT_EQ(catcher->frame(), host->bounds());
        if (c.px == 100.75) {
            driver.settle();
            const QImage shot = driver.screenshot();
            saveTestImage(shot, QStringLiteral("horiz_menu_plain.png"));
            const qreal k = shot.width() / 375.0;
            // The host's top is at 200, so the menu's origin in the window is (58, 290). Local (2,
            // 2) lies in the first, filled button, and local x 80 in the next check lies past the
            // items' 76.5 pt.
            EXPECT_EQ(shot.pixelColor(int(k * (58 + 2)), int(k * (290 + 2))), palette::text().toQColor());
            // The empty end and the rows below the 24-pt buttons show the host.
            EXPECT_EQ(shot.pixelColor(int(k * (58 + 80)), int(k * (290 + 12))),
                      palette::pageBackground().toQColor());
            // Local y 27 is below the 24-pt buttons, since plain items start at y 0.
            EXPECT_EQ(shot.pixelColor(int(k * (58 + 2)), int(k * (290 + 27))),
                      palette::pageBackground().toQColor());
        }
        // Removing the host takes the still-open menu's catcher with it, so each case starts with
        // a fresh host.
        host->removeFromSuperview();
    }
}

TEST_F(HorizMenuTest, AButtonTapKeepsTheMenuAndAnOutsideTapClosesOnlyTheTopOne) {
    std::shared_ptr<HorizMenu> menus[2];
    for (int i = 0; i < 2; ++i) {
        auto button = action(i == 0 ? QStringLiteral("删除") : QStringLiteral("举报"), 50, i);
        // The second menu is shown last, so it is the top one that an outside tap closes.
        menus[i] = HorizMenu::showAtPoint(CGPoint(300, 150 + 100 * i), 30, {button});
    }
    driver.settle();
    ASSERT_TRUE(driver.tap(QStringLiteral("举报")));
    // The item's own action ran and the catcher is still in the container, so tapping an item
    // leaves its menu open.
    EXPECT_EQ(tapped, QList<qint64>({1}));
    EXPECT_EQ(menus[1]->containerView()->superview(), container.get());

    // The point (50, 500) is on neither menu, so the tap lands on the top catcher.
    driver.tapPoint(CGPoint(50, 500));
    EXPECT_FALSE(menus[1]->containerView());
    EXPECT_EQ(menus[1]->window(), nullptr);
    ASSERT_TRUE(menus[0]->containerView());
    EXPECT_EQ(menus[0]->containerView()->superview(), container.get());
    // The closed menu's item can no longer be found to tap.
    EXPECT_FALSE(driver.tap(QStringLiteral("举报")));

    // The caller's action closes the menu through dismiss.
    auto& first = menus[0];
    // Child 0 is the backdrop, so child 1 is the only item. This dismiss action is added after the
    // one that action() registered, so the index is recorded first.
    static_cast<UIControl&>(*first->subviews()[1])
        .addAction([&](UIControl&) { first->dismiss(); }, UIControlEvent::touchUpInside);
    ASSERT_TRUE(driver.tap(QStringLiteral("删除")));
    EXPECT_EQ(tapped, QList<qint64>({1, 0}));
    EXPECT_EQ(first->window(), nullptr);
    // Both catchers are gone from the container once each menu has closed.
    EXPECT_EQ(container->subviews().size(), 1u);  // only the header is left
}

TEST_F(HorizMenuTest, WithoutALayoutContainerTheMenuIsReturnedButShownNowhere) {
    // Replaces the layout container with a plain view, so neither showing call finds a container
    // for the menu.
    container->removeFromSuperview();
    auto plainWindow = UIView::create(window->bounds());
    window->addSubview(plainWindow);
    plainWindow->addSubview(header);
    driver.settle();
    auto dark = HorizMenu::showAtPoint(CGPoint(300, 100), 30, {action(QStringLiteral("删除"), 50, 0)});
    auto plain = HorizMenu::showAtPointInView(*anchor, 30, {action(QStringLiteral("举报"), 50, 1)});
    for (const auto& menu : {dark, plain}) {
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->window(), nullptr);
        EXPECT_FALSE(menu->containerView());
        menu->dismiss();  // harmless
    }
    // No view with the dark menu's item title exists anywhere in the window.
    EXPECT_FALSE(driver.findView(QStringLiteral("删除")));
}

}  // namespace
