/*
 * Tests the intimacy claim popup, which is made by registry name the way an opener would make it.
 * The card is sized from the main screen's width, a chosen or typed relation goes to the collect
 * block, and an own-name field replaces the custom relation button. An auditor notice takes the
 * place of the claim, only the backdrop closes the popup, and the role picture loads through the
 * shared image loader. The fixture puts a plain white root screen in a key window and shares one
 * loader, whose requests a fake image source answers with replies each test sets per URL. The
 * driver moves virtual time forward to let timers, animations and loads finish without real
 * waiting.
 */
#include "honor/HonorRegistration.h"
#include "honor/views/IntimacyView.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/TipLabel.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

namespace {

// The toasts on the window now.
QStringList intimacyViewToasts(const UIWindow& window) {
    QStringList texts;
    for (const auto& view : window.subviews())
        if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
    return texts;
}

class IntimacyViewTest : public ::testing::Test {
public:
    // Screen size is reset and the honor types registered before any view is made, and the shared
    // loader is set before any picture can be requested. The final settle lets the root screen
    // finish layout before a test starts.
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        registerHonorTypes();
        ImageLoader::setShared(loader);
        window = UIWindow::create();
        screen = UIViewController::create();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        screen->view()->setBackgroundColor(UIColor::whiteColor());
        driver.settle();
    }
    void TearDown() override {
        // Dropping the root controller releases the view tree, and clearing the shared loader
        // keeps this fixture's fake source out of later tests.
        window->setRootViewController(nullptr);
        ImageLoader::setShared(nullptr);
    }

    // Made by name over the whole screen and added to the screen's view, as
    // an opener would.
    std::shared_ptr<IntimacyView> open() {
        // A failed cast is recorded as a failure and returns null, so callers stop on their own
        // ASSERT. The level background is set before the popup is added, so the first layout
        // already has it.
        auto popup = std::dynamic_pointer_cast<IntimacyView>(
            TypeRegistry::create<UIView>(QStringLiteral("IntimacyView")));
        EXPECT_TRUE(popup);
        if (!popup) return nullptr;
        popup->setLevelBackgroundImage(QStringLiteral("daiyan_chuji_unselected"));
        screen->view()->addSubview(popup);
        driver.settle();
        return popup;
    }
    // Index 0 to 2 are ready-made relations and index 3 is the own-name button carrying
    // kCustomTag; at() throws on any other index.
    UIButton& relation(IntimacyView& popup, int index) { return *popup.relationButtons().at(index); }
    void tapCard(IntimacyView& popup) {
        // Tapping the level background is how the tests end typing, since the text field stops
        // being first responder afterwards; the 0.5 s advance lets that settle.
        driver.tapView(*popup.levelBackgroundImageView());
        driver.advance(0.5);
    }

public:
    TestSandbox sandbox;
    VirtualTime time;
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIViewController> screen;
    UIDriver driver;
};

}  // namespace

// Loop over three widths; the size is set before create because the layout reads the main screen.
TEST_F(IntimacyViewTest, TheCardFollowsTheScreensWidth) {
    for (CGFloat width : {320.0, 375.0, 414.0}) {
        SCOPED_TRACE(width);
        UIScreen::mainScreen().setSize(CGSize(width, 640));
        auto popup = IntimacyView::create();
        // At width 375 the card is (20, 100, 335, 275), its background 335 × 245, the role icon
        // centred at y 235, and the claim button starts at x 255 with its centre at y 230.
        EXPECT_EQ(popup->cardView()->frame(), CGRect(20, 100, width - 40, width - 100));
        EXPECT_EQ(popup->coverView()->frame(), popup->bounds());
        const CGSize background = popup->backgroundImageView()->bounds().size;
        EXPECT_EQ(background, CGSize(width - 40, width - 130));
        EXPECT_EQ(popup->roleIconView()->center().y, background.height - 10);
        EXPECT_EQ(popup->collectButton()->frame().minX(), background.width - 80);
        EXPECT_EQ(popup->collectButton()->center().y, popup->roleIconView()->center().y - 5);
        EXPECT_TRUE(popup->levelImageView()->isHidden());
        EXPECT_TRUE(popup->relationContainerView()->isHidden());
    }
    UIScreen::mainScreen().resetToDefault();
    // On a 320 pt screen the card is 280 x 220 whatever the popup's frame.
    UIScreen::mainScreen().setSize(CGSize(320, 480));
    // The cover follows the 100 × 100 frame, while the card still takes 320 − 40 by 320 − 100 from
    // the screen.
    auto small = IntimacyView::create(CGRect(0, 0, 100, 100));
    EXPECT_EQ(small->cardView()->bounds().size, CGSize(280, 220));
    EXPECT_EQ(small->coverView()->frame(), CGRect(0, 0, 100, 100));
    // Restored here so later tests and fixtures see the default screen size.
    UIScreen::mainScreen().resetToDefault();
}

TEST_F(IntimacyViewTest, CollectHandsOnTheChoiceUntouched) {
    const QString longName = QStringLiteral("永远的最好的朋友");
    const struct {
        const char* name;
        std::function<void(IntimacyViewTest&, IntimacyView&)> steps;
        QString expected;  // null: nothing chosen
    } cases[] = {
        {"nothing chosen", [](auto&, auto&) {}, QString()},
        {"闺蜜", [](auto& t, auto& p) { t.driver.tapView(t.relation(p, 1)); }, QStringLiteral("闺蜜")},
        {"the chosen one tapped again",
         [](auto& t, auto& p) {
             t.driver.tapView(t.relation(p, 0));
             t.driver.tapView(t.relation(p, 0));
         },
         QStringLiteral("基友")},
        {"typed with blanks",
         [](auto& t, auto& p) {
             t.driver.tapView(t.relation(p, 3));
             t.driver.typeText(QStringLiteral(" 知己 "));
         },
         QStringLiteral(" 知己 ")},
        {"longer than five",
         [longName](auto& t, auto& p) {
             t.driver.tapView(t.relation(p, 3));
             t.driver.typeText(longName);
         },
         longName},
        {"own name, then a ready one",
         [](auto& t, auto& p) {
             t.driver.tapView(t.relation(p, 3));
             t.driver.typeText(QStringLiteral("挚友"));
             t.tapCard(p);
             t.driver.tapView(t.relation(p, 2));
         },
         QStringLiteral("床友")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto popup = open();
        ASSERT_TRUE(popup);
        // The relation buttons are shown before the steps run, since every case taps them.
        popup->displayRelation();
        QStringList got;
        bool nullGot = false;
        // Every call is recorded, so the size check proves one call per claim tap, and nullGot
        // tells a null string from an empty one.
        popup->setCollectBlock([&](const QString& value) {
            got << value;
            nullGot = value.isNull();
        });
        c.steps(*this, *popup);
        // Ends typing before the claim, so the field is no longer being edited when the claim
        // button is tapped.
        tapCard(*popup);
        driver.tapView(*popup->collectButton());
        ASSERT_EQ(got.size(), 1);
        EXPECT_EQ(got[0], c.expected);
        EXPECT_EQ(nullGot, c.expected.isNull());
        // The popup stays for another claim.
        EXPECT_TRUE(popup->window());
        // Removed by hand so the next case opens a fresh popup with no earlier choice.
        popup->removeFromSuperview();
    }
}

TEST_F(IntimacyViewTest, AnEmptyOwnNameIsRefused) {
    // Choosing the own-name button and typing nothing makes a claim refused: the block never runs
    // and a toast asks for a relation.
    auto popup = open();
    popup->displayRelation();
    int collected = 0;
    popup->setCollectBlock([&](const QString&) { ++collected; });
    driver.tapView(relation(*popup, 3));
    tapCard(*popup);
    driver.tapView(*popup->collectButton());
    EXPECT_EQ(collected, 0);
    EXPECT_TRUE(intimacyViewToasts(*window).contains(QStringLiteral("请输入关系")));
    // After 1.5 s of virtual time the toast has been taken off the window.
    driver.advance(1.5);
    EXPECT_FALSE(intimacyViewToasts(*window).contains(QStringLiteral("请输入关系")));
}

TEST_F(IntimacyViewTest, TheOwnNameButtonTurnsIntoTheField) {
    auto popup = open();
    popup->displayRelation();
    auto& own = relation(*popup, 3);
    EXPECT_EQ(own.tag(), IntimacyView::kCustomTag);
    EXPECT_EQ(own.titleForState(UIControlState::normal), QStringLiteral("自定义+关系"));
    // A ready relation is selected first to show that the own-name tap clears it.
    driver.tapView(relation(*popup, 0));
    EXPECT_TRUE(relation(*popup, 0).isSelected());
    driver.tapView(own);
    EXPECT_FALSE(relation(*popup, 0).isSelected());
    EXPECT_TRUE(own.isHidden());
    EXPECT_FALSE(popup->textFiled()->isHidden());
    EXPECT_FALSE(popup->customLabel()->isHidden());
    EXPECT_TRUE(popup->textFiled()->isFirstResponder());
    driver.typeText(QStringLiteral("挚友"));
    ASSERT_TRUE(driver.saveScreenshot(testOutputPath(QStringLiteral("intimacy_view_own_name.png"))));
    // A ready name brings the button back; the field keeps its text.
    tapCard(*popup);
    EXPECT_FALSE(popup->textFiled()->isFirstResponder());
    // Tapping a ready relation while the field is shown swaps the button back, unselected, and
    // makes that relation the selected button.
    driver.tapView(relation(*popup, 1));
    EXPECT_FALSE(own.isHidden());
    EXPECT_FALSE(own.isSelected());
    EXPECT_TRUE(popup->textFiled()->isHidden());
    EXPECT_TRUE(popup->customLabel()->isHidden());
    EXPECT_EQ(popup->textFiled()->text(), QStringLiteral("挚友"));
    EXPECT_EQ(popup->selectedButton(), &relation(*popup, 1));
}

TEST_F(IntimacyViewTest, TheAuditorNoticeRemovesTheClaimForGood) {
    auto popup = open();
    // The level image is shown first so the test can see the notice hide it.
    popup->setLevelImage(QStringLiteral("daiyan_chuji_selected"));
    EXPECT_FALSE(popup->levelImageView()->isHidden());
    int tips = 0;
    popup->setTipHandler([&] { ++tips; });
    popup->displayAuditorTipWithName(QStringLiteral("星野小葵"));
    // Showing the relations after the notice still leaves the level image and the claim button
    // hidden.
    popup->displayRelation();
    EXPECT_TRUE(popup->levelImageView()->isHidden());
    EXPECT_TRUE(popup->collectButton()->isHidden());
    ASSERT_TRUE(popup->tipButton());
    EXPECT_EQ(popup->tipButton()->titleForState(UIControlState::normal),
              QStringLiteral(" ? 什么是监察员 ? "));
    const CGRect host = popup->levelBackgroundImageView()->bounds();
    // The link sits flush with the bottom-right corner of the level background.
    EXPECT_DOUBLE_EQ(popup->tipButton()->frame().maxX(), host.maxX());
    EXPECT_DOUBLE_EQ(popup->tipButton()->frame().maxY(), host.maxY());
    EXPECT_EQ(popup->auditorNameLabel()->text(), QStringLiteral("星野小葵"));
    EXPECT_DOUBLE_EQ(popup->auditorNameLabel()->frame().minX(), 60);
    driver.tapView(*popup->tipButton());
    EXPECT_EQ(tips, 1);
    // A second notice replaces the first; the claim stays gone.
    auto* firstLink = popup->tipButton();
    popup->displayAuditorTipWithName(QStringLiteral("路飞"));
    EXPECT_NE(popup->tipButton(), firstLink);
    // Clearing the level image does not bring the claim back once a notice has been shown.
    popup->setLevelImage(QString());
    EXPECT_TRUE(popup->collectButton()->isHidden());
    int links = 0;
    for (const auto& view : popup->levelBackgroundImageView()->subviews())
        links += dynamic_cast<UIButton*>(view.get()) ? 1 : 0;
    // Counts buttons under the level background, so exactly one link remains after the second
    // notice.
    EXPECT_EQ(links, 1);
    EXPECT_FALSE(driver.findView(QStringLiteral("星野小葵")));
    ASSERT_TRUE(driver.saveScreenshot(testOutputPath(QStringLiteral("intimacy_view_auditor.png"))));
}

TEST_F(IntimacyViewTest, OnlyTheBackdropCloses) {
    auto popup = open();
    popup->setLevelImage(QStringLiteral("daiyan_chuji_selected"));
    popup->setRoleImageUrl(QStringLiteral("http://img.test/role.png"));
    driver.advance(0.5);
    int dismissed = 0;
    // The block checks the popup is already off its superview when it runs, so dismissal removes
    // first and then calls back.
    popup->setDismissBlock([&] {
        ++dismissed;
        EXPECT_FALSE(popup->superview());
    });
    ASSERT_TRUE(driver.saveScreenshot(testOutputPath(QStringLiteral("intimacy_view.png"))));
    const QImage shot = driver.screenshot();
    const qreal s = shot.devicePixelRatio();
    // The badge and the claim button are drawn on the card.
    const CGRect claim = popup->collectButton()->convertRectToView(popup->collectButton()->bounds(), nullptr);
    // Samples 8 pt in from the claim button's left edge at its middle, scaled by the screenshot's
    // device pixel ratio, and expects a strongly red pixel.
    const QColor claimColour = shot.pixelColor(int((claim.minX() + 8) * s), int(claim.midY() * s));
    EXPECT_GT(claimColour.red(), 200);
    EXPECT_LT(claimColour.green(), 160);
    driver.tapView(*popup->backgroundImageView());
    // Taps on the card's background and role icon must not dismiss.
    driver.tapView(*popup->roleIconView());
    EXPECT_EQ(dismissed, 0);
    EXPECT_TRUE(popup->superview());
    // (10, 40) is above the card, which starts at y 100, so it lands on the cover.
    driver.tapPoint(CGPoint(10, 40));
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(popup->superview());
}

TEST_F(IntimacyViewTest, TheRolePictureArrivesCircledAndAFailureKeepsTheDefault) {
    // Both images are converted to ARGB32 first, so only pixel content is compared and storage
    // format is ignored.
    const auto sameImage = [](const UIImage& a, const UIImage& b) {
        return a.cgImage().convertToFormat(QImage::Format_ARGB32) ==
               b.cgImage().convertToFormat(QImage::Format_ARGB32);
    };
    auto popup = open();
    const UIImage fallback = popup->roleIconView()->imageForState(UIControlState::normal);
    ASSERT_FALSE(fallback.isNull());
    // 52 pt of picture in a 2 pt accent ring: 56 pt in all.
    EXPECT_EQ(fallback.size(), CGSize(56, 56));

    // A timed-out reply for this URL leaves the default picture in place after the load has had
    // 0.2 s.
    source->setReply(QStringLiteral("http://img.test/gone.png"),
                     Error(QStringLiteral("NSURLErrorDomain"), -1001, QStringLiteral("timed out")));
    popup->setRoleImageUrl(QStringLiteral("http://img.test/gone.png"));
    driver.advance(0.2);
    EXPECT_TRUE(sameImage(popup->roleIconView()->imageForState(UIControlState::normal), fallback));

    QImage blue(40, 40, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    // A 40 × 40 blue PNG is served. It comes back at 56 × 56, the same size as the default, with a
    // blue centre inside the ring.
    source->setReply(QStringLiteral("http://img.test/role.png"), UIImage(blue).pngData());
    popup->setRoleImageUrl(QStringLiteral("http://img.test/role.png"));
    driver.advance(0.2);
    const UIImage shown = popup->roleIconView()->imageForState(UIControlState::normal);
    EXPECT_EQ(shown.size(), CGSize(56, 56));
    const QImage pixels = shown.cgImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(QColor(pixels.pixel(pixels.width() / 2, pixels.height() / 2)), QColor(Qt::blue));
    // The popup keeps the URL of the last request, here the one that loaded.
    EXPECT_EQ(popup->roleImageUrl(), QStringLiteral("http://img.test/role.png"));
}
