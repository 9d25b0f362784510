// The intimacy rules popup and the auditor card: tabs, the turned rule
// pictures, placement over the app and the card's buttons.
#include "honor/HonorRegistration.h"
#include "honor/views/IntimacyAuditorView.h"
#include "honor/views/IntimacyTipView.h"

#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "shell/contracts/IntimacyTipScreen.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/FDAlertView.h"

#include <gtest/gtest.h>
#include <QtCore/QDir>
#include <QtGui/QImage>

namespace {

// Builds a tab bar controller holding a navigation controller with a second screen pushed, so the
// rules popup is tested over both bars. Also holds the fake image source and loader shared with
// the views for each test.
class IntimacyTipViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Screen and application state are reset and honor types registered before any view is
        // created, and the loader is shared before anything can request a picture.
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        registerHonorTypes();
        ImageLoader::setShared(loader);
        window = UIWindow::create();
        // A pushed screen in the tab shell, as the role page and the
        // intimacy screen sit.
        tabs = UITabBarController::create();
        nav = UINavigationController::create();
        auto first = UIViewController::create();
        first->setTitle(QStringLiteral("首页"));
        nav->setViewControllers({first}, false);
        tabs->setViewControllers({nav});
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        pushed = UIViewController::create();
        pushed->setTitle(QStringLiteral("亲密度"));
        pushed->view()->setBackgroundColor(UIColor::whiteColor());
        nav->pushViewController(pushed, false);
        // Shown explicitly after the push so the tab bar is visible when the popup is hit-tested
        // over it.
        tabs->tabBar()->setHidden(false);
        // Lets the push and layout finish so every test starts from a still shell.
        driver.settle();
    }
    void TearDown() override {
        // Releasing the root drops the view tree. Settings are reset because storePicture points
        // the resource folder at this test's sandbox.
        window->setRootViewController(nullptr);
        ImageLoader::setShared(nullptr);
        Settings::reset();
    }

    std::shared_ptr<IntimacyTipView> openRules(long index) {
        // Opens through the shell contract at the given tab over the whole screen. A failed open
        // is recorded but the lookup still runs, so the caller's ASSERT on the result stops the
        // test.
        EXPECT_TRUE(IntimacyTipScreen::open(UIScreen::mainScreen().bounds(), index));
        driver.settle();
        return topTip();
    }
    std::shared_ptr<IntimacyTipView> topTip() const {
        UIView* container = UIWindow::keyLayoutContainerView();
        if (!container) return nullptr;
        // Walks from the last subview back, so the frontmost popup is returned when several are
        // stacked; null with no container or no popup.
        for (auto it = container->subviews().rbegin(); it != container->subviews().rend(); ++it)
            if (auto tip = std::dynamic_pointer_cast<IntimacyTipView>(*it)) return tip;
        return nullptr;
    }
    static int selectedTab(IntimacyTipView& tip) {
        // Returns the selected tab index or −1. A second selected tab fails the test in place, and
        // the later index is returned.
        int found = -1;
        for (int i = 0; i < IntimacyTipView::kTabCount; ++i)
            if (tip.tab(i)->isSelected()) {
                EXPECT_EQ(found, -1) << "two tabs selected";
                found = i;
            }
        return found;
    }
    // A stored picture of that many pixels under the name, in a resource
    // folder of the test's own.
    void storePicture(const QString& name, int width, int height) {
        // The folder is created first because QImage::save does not create directories. The
        // setting is pointed at the folder on every call, so all pictures stored in one test share
        // it.
        QDir().mkpath(sandbox.path(QStringLiteral("res")));
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(QColor(10, 120, 200));
        ASSERT_TRUE(image.save(sandbox.path(QStringLiteral("res/%1.png").arg(name))));
        Settings::set(QStringLiteral("bundle.resources"), sandbox.path(QStringLiteral("res")));
    }

    TestSandbox sandbox;
    VirtualTime time;
    // Tests can set replies per URL on the fake source; the loader built on it is shared in SetUp.
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UITabBarController> tabs;
    std::shared_ptr<UINavigationController> nav;
    std::shared_ptr<UIViewController> pushed;
    UIDriver driver;
};

}  // namespace

TEST_F(IntimacyTipViewTest, OpensAtItsTabAndTabsSwitchPictures) {
    // Index 2 opens on the rules tab and index 0 on the auditor tab; each case gives the expected
    // title and picture name.
    const struct {
        long index;
        QString title;
        QString picture;
    } openings[] = {{2, QStringLiteral("亲密值秘籍"), QStringLiteral("intimacy_rule")},
                    {0, QStringLiteral("监察员"), QStringLiteral("audit_rule")}};
    for (const auto& o : openings) {
        SCOPED_TRACE(o.title.toStdString());
        auto tip = openRules(o.index);
        ASSERT_TRUE(tip);
        EXPECT_EQ(selectedTab(*tip), o.index);
        EXPECT_EQ(tip->selectedButton()->currentTitle(), o.title);
        // The selected title colour is 227, 88, 80 out of 255.
        EXPECT_EQ(tip->selectedButton()->titleColorForState(UIControlState::selected),
                  UIColor::colorWithRed(227 / 255.0, 88 / 255.0, 80 / 255.0));
        // The audit button and tab 0 are the same object.
        EXPECT_EQ(tip->auditButton().get(), tip->tab(0));
        const UIImage shown = tip->imageView()->image();
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown.cgImage(), UIImage::imageNamed(o.picture).cgImage());
        // Pictures are shown turned right, which swaps their width and height;
        // TurnedPicturesFillTheWidth relies on that swap.
        EXPECT_EQ(shown.imageOrientation(), UIImageOrientation::right);
        tip->closeButtonClick();
        driver.settle();
        // The popup must be gone before the next opening, or topTip could return the old one.
        EXPECT_FALSE(topTip());
    }

    // The selected tab again keeps the picture and where it was scrolled to.
    auto tip = openRules(2);
    // The offset is set by hand so a tap on the already selected tab can be shown not to reset it.
    tip->scrollView()->setContentOffset(CGPoint(0, 120));
    driver.tapView(*tip->tab(2));
    driver.settle();
    EXPECT_EQ(tip->scrollView()->contentOffset().y, 120);
    EXPECT_EQ(selectedTab(*tip), 2);
    // Another tab by a tap.
    driver.tapView(*tip->tab(1));
    driver.settle();
    EXPECT_EQ(selectedTab(*tip), 1);
    EXPECT_EQ(tip->imageView()->image().cgImage(),
              UIImage::imageNamed(QStringLiteral("honor_rule")).cgImage());
    // No such tab: the shown one goes off, the picture stays.
    tip->selectedIdex(7);
    EXPECT_EQ(selectedTab(*tip), -1);
    EXPECT_EQ(tip->imageView()->image().cgImage(),
              UIImage::imageNamed(QStringLiteral("honor_rule")).cgImage());
}

TEST_F(IntimacyTipViewTest, APictureOrTheCloseButtonRemovesIt) {
    const struct {
        const char* name;
        std::function<void(UIDriver&, IntimacyTipView&)> tap;
    } ways[] = {
        {"picture",
         [](UIDriver& d, IntimacyTipView& t) {
             // (100, 300) lies inside the full-screen popup, above its 40 pt tab row and clear of
             // the 50 pt close button in the top-right corner.
             d.tapPoint(CGPoint(100, 300));
             (void)t;
         }},
        {"close", [](UIDriver& d, IntimacyTipView& t) { d.tapView(*t.closeButton()); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        auto tip = openRules(2);
        ASSERT_TRUE(tip);
        way.tap(driver, *tip);
        driver.settle();
        EXPECT_FALSE(topTip());
        // Checks the held pointer too, so the popup is detached, not merely covered by another
        // view.
        EXPECT_FALSE(tip->superview());
    }
}

TEST_F(IntimacyTipViewTest, TurnedPicturesFillTheWidth) {
    storePicture(QStringLiteral("intimacy_rule"), 1800, 600);  // tall once turned
    storePicture(QStringLiteral("honor_rule"), 300, 600);      // short once turned
    // The picture is fitted to the view's own width: at 375 the first picture is 375 × 1125, and
    // at 320 it is 320 × 960.
    for (const CGFloat width : {375.0, 320.0}) {
        SCOPED_TRACE(width);
        auto tip = IntimacyTipView::create();
        tip->initWithFrame(CGRect(0, 0, width, 568));
        // Added straight to the window rather than through the shell, so the frame given here is
        // the only size. It is laid out before a tab is chosen.
        window->addSubview(tip);
        tip->layoutIfNeeded();
        tip->selectedIdex(2);
        driver.settle();
        // 1800 × 600 turned is 600 wide, 1800 high: the width, three times as high.
        EXPECT_EQ(tip->imageView()->frame(), CGRect(0, 0, width, 3 * width));
        EXPECT_EQ(tip->scrollView()->contentSize(), CGSize(width, 3 * width));
        EXPECT_GT(tip->scrollView()->contentSize().height, tip->scrollView()->bounds().height());
        driver.tapView(*tip->tab(1));
        driver.settle();
        // 300 × 600 turned is 600 wide, 300 high: half the width, no scrolling.
        EXPECT_NEAR(tip->imageView()->frame().height(), width / 2, 0.5);
        EXPECT_LT(tip->scrollView()->contentSize().height, tip->scrollView()->bounds().height());
        // Closed so the next width starts with a new popup on the window.
        tip->closeButtonClick();
        driver.settle();
    }
}

TEST_F(IntimacyTipViewTest, AMissingPictureShowsNothing) {
    // Made by registry name and never added to a window.
    auto made = TypeRegistry::create<UIView>(QStringLiteral("IntimacyTipView"));
    auto tip = std::dynamic_pointer_cast<IntimacyTipView>(made);
    ASSERT_TRUE(tip);
    tip->initWithFrame(UIScreen::mainScreen().bounds());
    tip->alertView();
    tip->selectedIdex(0);
    // Replacing the picture name after choosing tab 0 with a name that has no file leaves a null
    // image. The frame and content height are both 0, while tab 0 stays selected.
    tip->setImageName(QStringLiteral("no_such_rule"));
    driver.settle();
    EXPECT_TRUE(tip->imageView()->image().isNull());
    EXPECT_EQ(tip->imageView()->frame().height(), 0);
    EXPECT_EQ(tip->scrollView()->contentSize().height, 0);
    EXPECT_EQ(selectedTab(*tip), 0);
}

TEST_F(IntimacyTipViewTest, ItCoversTheBarsAndLiesAboveAnAlert) {
    auto card = IntimacyAuditorView::intimacyAuditorView();
    auto alert = FDAlertView::create();
    alert->setContentView(card);
    alert->showWithAnimation(false);
    // Moves virtual time on so the alert is fully shown before the rules open over it.
    driver.advance(0.5);
    auto tip = openRules(2);
    ASSERT_TRUE(tip);
    UIView* container = UIWindow::keyLayoutContainerView();
    EXPECT_EQ(container->subviews().back(), tip);
    // The popup is the last subview of the container and has the container's frame.
    EXPECT_EQ(tip->frame(), container->frame());
    // The bars lie under it: a point on each hits the popup.
    const CGRect navBar = nav->navigationBar()->convertRectToView(nav->navigationBar()->bounds(), nullptr);
    const CGRect tabBar = tabs->tabBar()->convertRectToView(tabs->tabBar()->bounds(), nullptr);
    for (const CGPoint p :
         {CGPoint(navBar.midX() - 60, navBar.midY()), CGPoint(tabBar.midX(), tabBar.midY())}) {
        auto hit = window->hitTest(p, nullptr);
        ASSERT_TRUE(hit);
        // The hit may be the popup or one of its subviews, such as a tab button over the tab bar.
        EXPECT_TRUE(hit.get() == tip.get() || hit->isDescendantOfView(tip.get()));
    }
    // The screenshot is saved for visual checks; an empty returned path fails the test.
    ASSERT_FALSE(saveTestImage(driver.screenshot(), "intimacy-rules/over-the-shell.png").isEmpty());
    tip->closeButtonClick();
    driver.settle();
    // Closing the rules leaves the alert beneath it in place.
    EXPECT_TRUE(alert->superview());
}

TEST_F(IntimacyTipViewTest, TheLookOfEachTab) {
    auto tip = openRules(2);
    for (int i : {0, 1, 2}) {
        // Switches tabs on one open popup, so the layout checks cover each selected state.
        tip->selectedIdex(i);
        driver.settle();
        ASSERT_FALSE(
            saveTestImage(driver.screenshot(), QStringLiteral("intimacy-rules/tab-%1.png").arg(i)).isEmpty());
        EXPECT_TRUE(driver.isVisible(*tip->closeButton()));
        for (int t = 0; t < 3; ++t) {
            const CGRect f = tip->tab(t)->frame();
            // With a 375-wide popup the tabs start at x 0, 125 and 250, and each ends at the
            // popup's bottom, 40 high.
            EXPECT_NEAR(f.minX(), t * tip->frame().width() / 3, 0.5);
            EXPECT_NEAR(f.maxY(), tip->frame().height(), 0.5);
            EXPECT_NEAR(f.height(), 40, 0.5);
        }
    }
    const CGRect close = tip->closeButton()->frame();
    // With a 375-wide popup the close button is at (325, 5, 50, 50).
    EXPECT_EQ(close, CGRect(tip->frame().width() - 50, 5, 50, 50));
}

// ---- The auditor card.

TEST_F(IntimacyTipViewTest, AuditorCardTexts) {
    // Only the role name changes the texts. The icon URL is set to show it does not affect them.
    auto card = IntimacyAuditorView::intimacyAuditorView();
    card->setRoleName(QStringLiteral("星野小葵"));
    card->setRoleIconUrl(QStringLiteral("http://img.test/role.png"));
    EXPECT_EQ(card->layer()->cornerRadius(), 10);
    EXPECT_EQ(card->titleOneLabel()->text(), QStringLiteral("恭喜成为 “带盐人” ，现授予你"));
    EXPECT_EQ(card->timeLabel()->text(), QStringLiteral("+24小时"));
    EXPECT_EQ(card->auditorButton()->currentTitle(), QStringLiteral("什么是监察员 ? "));
    EXPECT_EQ(card->cancelButton()->currentTitle(), QStringLiteral("取消"));
    EXPECT_EQ(card->confirmButton()->currentTitle(), QStringLiteral("确认"));
    ASSERT_TRUE(card->tipLabel()->attributedText());
    const NSAttributedString tip = *card->tipLabel()->attributedText();
    const QString first = QStringLiteral("[ 星野小葵 ] ");
    EXPECT_EQ(tip.string(), first + QStringLiteral("监察员身份"));
    EXPECT_EQ(tip.attributesAtIndex(0).font->pointSize(), 17);
    // The bracketed name "[ 星野小葵 ] " is 9 characters, so indices 0 to 8 are 17 pt, and 9 through
    // the last index, 13, are 15 pt.
    EXPECT_EQ(tip.attributesAtIndex(first.size() - 1).font->pointSize(), 17);
    EXPECT_EQ(tip.attributesAtIndex(first.size()).font->pointSize(), 15);
    EXPECT_EQ(tip.attributesAtIndex(tip.length() - 1).font->pointSize(), 15);
}

TEST_F(IntimacyTipViewTest, AuditorButtonsRunTheirHandlersOnly) {
    auto card = IntimacyAuditorView::intimacyAuditorView();
    // Placed at (40, 100) at the card's own size on the pushed screen, so taps reach its real
    // buttons.
    card->setFrame(CGRect(40, 100, IntimacyAuditorView::kWidth, IntimacyAuditorView::kHeight));
    pushed->view()->addSubview(card);
    driver.settle();
    // Without handlers nothing happens.
    for (UIButton* b : {card->auditorButton(), card->cancelButton(), card->confirmButton()})
        driver.tapView(*b);
    // Runs are recorded in tap order, so each tap running only its own handler gives exactly the
    // three names in turn. No tap removes the card.
    QStringList runs;
    card->auditorHandler = [&] { runs << "auditor"; };
    card->cancelHandler = [&] { runs << "cancel"; };
    card->confirmHandler = [&] { runs << "confirm"; };
    for (UIButton* b : {card->auditorButton(), card->cancelButton(), card->confirmButton()})
        driver.tapView(*b);
    EXPECT_EQ(runs, (QStringList{"auditor", "cancel", "confirm"}));
    EXPECT_TRUE(card->superview());
}

TEST_F(IntimacyTipViewTest, TheCardInItsAlertOpensTheRulesAboveIt) {
    auto card = IntimacyAuditorView::intimacyAuditorView();
    card->setRoleName(QStringLiteral("星野小葵"));
    // As the intimacy screen shows it.
    auto showCard = [&] {
        auto shown = FDAlertView::create();
        shown->setContentView(card);
        std::weak_ptr<FDAlertView> weakAlert = shown;
        // The auditor handler opens the rules at tab 0. Cancel and confirm capture the alert
        // weakly, so the handlers stored on the card do not keep it alive; once it is released
        // they do nothing.
        card->auditorHandler = [] { IntimacyTipScreen::open(UIScreen::mainScreen().bounds(), 0); };
        card->cancelHandler = [weakAlert] {
            if (auto a = weakAlert.lock()) a->hide();
        };
        card->confirmHandler = [weakAlert] {
            if (auto a = weakAlert.lock()) a->hide();
        };
        shown->showWithAnimation(false);
        driver.advance(0.5);
        return shown;
    };
    auto alert = showCard();
    ASSERT_FALSE(saveTestImage(driver.screenshot(), "intimacy-rules/auditor-card.png").isEmpty());

    driver.tapView(*card->auditorButton());
    driver.settle();
    auto tip = topTip();
    ASSERT_TRUE(tip);
    EXPECT_EQ(selectedTab(*tip), 0);
    // While the rules are up, the card's confirm button cannot be hit.
    EXPECT_FALSE(driver.isHittable(*card->confirmButton()));
    driver.tapView(*tip->closeButton());
    driver.settle();
    EXPECT_TRUE(driver.isHittable(*card->confirmButton()));

    // Cancel, confirm and the backdrop each close it.
    const struct {
        const char* name;
        std::function<void()> close;
    } ways[] = {
        {"cancel", [&] { driver.tapView(*card->cancelButton()); }},
        {"confirm", [&] { driver.tapView(*card->confirmButton()); }},
        {"backdrop", [&] { driver.tapPoint(CGPoint(10, 200)); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // Shows the card again only when the previous way closed it. The first way finds it still
        // up, because closing the rules left it.
        if (!alert->superview()) alert = showCard();
        way.close();
        // One second of virtual time lets the hide finish before checking.
        driver.advance(1);
        EXPECT_FALSE(alert->superview());
    }
}
