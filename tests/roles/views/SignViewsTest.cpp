/*
 * Exercises the sign-in header's ring button and the sign-in panel by driving a real window
 * through UIDriver, with virtual time and canned image replies. The fixture builds a fresh key
 * window with a navigation root and installs a shared ImageLoader backed by `source`, so tests
 * script picture loads with `setReply` and then advance time. Helpers build role records with an
 * optional streak count and compare images pixel by pixel. They also collect toasts from the
 * window's direct subviews and sample the ring at an angle. Tests cover pie geometry, how the
 * streak maps to the ring and title, taps, picture loading, screenshots, and the panel's pictures
 * and dismissal.
 */
#include "api/records/VirtualRoleInfoModel.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/ImageEffects.h"
#include "platform/ui/PieChartView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "roles/RolesRegistration.h"
#include "roles/earlier/views/SignButton.h"
#include "roles/earlier/views/TopInfoViewHeaderView.h"
#include "roles/views/SignInView.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"

#include <gtest/gtest.h>
#include <QtCore/QtMath>
#include <QtGui/QImage>

#include <set>

namespace {

// When `days` is nullopt, sign_num is never assigned, so the "missing" cases test an absent count
// rather than zero; the role name is fixed so tests can look for it on screen.
std::shared_ptr<VirtualRoleInfoModel> signRecord(std::optional<qint64> days, bool signedToday = false) {
    auto info = std::make_shared<VirtualRoleInfoModel>();
    info->rolename = QStringLiteral("星野小葵");
    if (days) info->sign_num = Number(*days);
    info->sign_state = signedToday;
    return info;
}

// Both images are converted to ARGB32 before comparing, so two images that differ only in stored
// format but have the same pixels compare equal.
bool signViewSamePixels(const UIImage& a, const UIImage& b) {
    return a.cgImage().convertToFormat(QImage::Format_ARGB32) ==
           b.cgImage().convertToFormat(QImage::Format_ARGB32);
}

// Only the window's direct subviews are searched, so a TipLabel nested inside another view is not
// counted.
QStringList signViewToasts(const UIWindow& window) {
    QStringList texts;
    for (const auto& view : window.subviews())
        if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
    return texts;
}

class SignViewsTest : public ::testing::Test {
protected:
    // The shared loader is installed before any view is built, so requests made through it are
    // answered by `source`'s canned replies. The final settle flushes layout before a test starts
    // measuring.
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        registerRolesTypes();
        ImageLoader::setShared(loader);
        window = UIWindow::create();
        window->setBackgroundColor(UIColor::whiteColor());
        window->setRootViewController(UINavigationController::create());
        window->makeKeyAndVisible();
        driver.settle();
    }
    // The shared loader is cleared so the next test's fixture installs its own loader, which is
    // bound to that test's `source`.
    void TearDown() override {
        window->setRootViewController(nullptr);
        ImageLoader::setShared(nullptr);
    }

    // Each call adds another header to the window at full screen width; tests that loop remove it
    // at the end of each pass. Settling first makes the frames final before any measurement.
    std::shared_ptr<TopInfoViewHeaderView> shownHeader() {
        auto header =
            TopInfoViewHeaderView::initWithReuseIdentifier(TopInfoViewHeaderView::reuseIdentifierText());
        window->addSubview(header);
        header->setFrame(
            CGRect(0, 0, UIScreen::mainScreen().bounds().width(), TopInfoViewHeaderView::kHeight));
        driver.settle();
        return header;
    }
    // The ring's colour at `degrees` (0 right, counter-clockwise), midway
    // between the red disc and the button's edge.
    QColor ringColour(const QImage& shot, SignButton& button, double degrees) {
        // The rectangle is in window coordinates because the screenshot is of the whole window.
        // Example: at 90° cos is 0 and sin is 1, giving (midX, midY - 22.5), straight above the
        // centre, because y grows downward. At a device pixel ratio of 2, point x 100 becomes
        // pixel 200.
        const CGRect r = button.convertRectToView(button.bounds(), nullptr);
        const double a = qDegreesToRadians(degrees);
        const double s = shot.devicePixelRatio();
        return shot.pixelColor(int((r.midX() + 22.5 * std::cos(a)) * s),
                               int((r.midY() - 22.5 * std::sin(a)) * s));
    }

    // Members are built in declaration order and destroyed in reverse, so the sandbox and virtual
    // time outlive the loader, window and driver.
    TestSandbox sandbox;
    VirtualTime time;
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
    std::shared_ptr<UIWindow> window;
    UIDriver driver;
};

// The bounds are loose so antialiased edges and blending still count as white.
bool signViewIsWhite(const QColor& c) {
    return c.red() > 240 && c.green() > 240 && c.blue() > 240;
}
// Orange here means strong red, mid green (100 to 150) and almost no blue.
bool signViewIsOrange(const QColor& c) {
    return c.red() > 230 && c.green() > 100 && c.green() < 150 && c.blue() < 40;
}

}  // namespace

// A start of 180° and an end of 540° span exactly 360°, one turn beginning at the left. Disabling
// interaction on the pie keeps it from taking touches meant for the button.
TEST_F(SignViewsTest, TheButtonIsAPieOfOneTurnFromTheLeft) {
    auto button = SignButton::create(CGRect(0, 0, 50, 50));
    const PieChartView* pie = button->pie();
    ASSERT_TRUE(pie);
    EXPECT_DOUBLE_EQ(pie->outerRadius(), 120);
    EXPECT_DOUBLE_EQ(pie->innerRadius(), 0);
    EXPECT_DOUBLE_EQ(pie->startAngle(), 180);
    EXPECT_DOUBLE_EQ(pie->endAngle(), 540);
    EXPECT_DOUBLE_EQ(pie->animationDuration(), 4.0);
    EXPECT_FALSE(pie->showTitles());
    EXPECT_DOUBLE_EQ(pie->renderScale(), UIScreen::mainScreen().scale());
    EXPECT_FALSE(pie->isUserInteractionEnabled());
}

// White and orange always sum to 1. One day gives a third orange, two days two thirds, and three
// or more a full ring; the title switches at four. The `before` rows show a later zero, missing or
// negative count emptying a ring that was already filled.
TEST_F(SignViewsTest, TheRingFollowsTheRunAndAMissingRunEmptiesIt) {
    const struct {
        const char* name;
        std::optional<qint64> before;  // shown first on the same header
        std::optional<qint64> days;
        QString title;
        CGFloat white, orange;
    } cases[] = {
        {"missing", std::nullopt, std::nullopt, "么么哒", 1, 0},
        {"0", std::nullopt, 0, "么么哒", 1, 0},
        {"1", std::nullopt, 1, "么么哒", 0.67, 0.33},
        {"2", std::nullopt, 2, "么么哒", 0.34, 0.66},
        {"3", std::nullopt, 3, "么么哒", 0, 1},
        {"4", std::nullopt, 4, "啪啪啪", 0, 1},
        {"6", std::nullopt, 6, "啪啪啪", 0, 1},
        {"0 after 4", 4, 0, "么么哒", 1, 0},
        {"missing after 2", 2, std::nullopt, "么么哒", 1, 0},
        {"-1 after 3", 3, -1, "么么哒", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh header is built per case. The pie pointer is taken before any record is set, so
        // the same pie object must be updated in place.
        auto header =
            TopInfoViewHeaderView::initWithReuseIdentifier(TopInfoViewHeaderView::reuseIdentifierText());
        const PieChartView* pie = header->signButton()->pie();
        // The pie always holds exactly two elements, white first and orange second; only their
        // values change.
        ASSERT_EQ(pie->elementCount(), 2);
        EXPECT_EQ(pie->elementAt(0).color, UIColor::whiteColor());
        EXPECT_EQ(pie->elementAt(1).color, UIColor::orangeColor());
        if (c.before) header->setVirtualRoleInfo(signRecord(c.before));
        header->setVirtualRoleInfo(signRecord(c.days));
        EXPECT_EQ(header->signButton()->titleForState(UIControlState::normal), c.title);
        EXPECT_DOUBLE_EQ(pie->elementAt(0).value, c.white);
        EXPECT_DOUBLE_EQ(pie->elementAt(1).value, c.orange);
        // The centre label shows the role name whatever the count is.
        EXPECT_EQ(header->centerLabel()->text(), QStringLiteral("星野小葵"));
    }
}

// White covers 0.34 × 360 = 122.4° from 180°, so its boundary is about 302.4°. The samples 295°
// and 310° sit just either side of it, and the orange samples wrap past 360° to 90° and 170°, just
// short of the left.
TEST_F(SignViewsTest, TwoDaysPaintTwoThirdsOrangeAfterTheWhiteThirdFromTheLeft) {
    auto header = shownHeader();
    header->setVirtualRoleInfo(signRecord(2));
    driver.advance(1);
    const QImage shot = driver.screenshot();
    SignButton& button = *header->signButton();
    // White from the left (180°) for 34% of the turn, to about 302°;
    // orange from there round to the left again.
    for (double degrees : {190.0, 240.0, 295.0})
        EXPECT_TRUE(signViewIsWhite(ringColour(shot, button, degrees))) << degrees;
    for (double degrees : {310.0, 360.0, 90.0, 170.0})
        EXPECT_TRUE(signViewIsOrange(ringColour(shot, button, degrees))) << degrees;
}

TEST_F(SignViewsTest, ATapSignsInOnlyWhileTodayIsOpen) {
    const struct {
        const char* name;
        bool signedToday;
        bool withBlock;
        int runs;
        bool toast;
    } cases[] = {
        {"open", false, true, 1, false},
        {"open, nobody listening", false, false, 0, false},
        {"done today", true, true, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto header = shownHeader();
        header->setVirtualRoleInfo(signRecord(1, c.signedToday));
        int runs = 0;
        TopInfoViewHeaderView* handed = nullptr;
        if (c.withBlock)
            header->signBlock = [&](TopInfoViewHeaderView& h) {
                ++runs;
                handed = &h;
            };
        driver.tapView(*header->signButton());
        EXPECT_EQ(runs, c.runs);
        if (c.runs) {
            // The block is handed the header itself, not a copy.
            EXPECT_EQ(handed, header.get());
        }
        EXPECT_EQ(signViewToasts(*window).contains(QStringLiteral("已经签到过了")), c.toast);
        driver.advance(1.5);
        EXPECT_TRUE(signViewToasts(*window).isEmpty());
        // Removing the header keeps each pass's toasts and views separate from the next.
        header->removeFromSuperview();
    }
}

// A record without a photo URL keeps the default background and placeholder. A loaded picture
// replaces the background with something different. A failed load for another record returns both
// images to their defaults instead of keeping the previous role's picture.
TEST_F(SignViewsTest, TheRolesPictureBlursBehindAndAnotherRolesNeverStays) {
    auto header = shownHeader();
    const UIImage defaultBackground = header->topBackgroundView()->image();
    const UIImage placeholder = header->centerImageView()->image();
    header->setVirtualRoleInfo(signRecord(1));
    // The defaults were captured before any record was set, so these checks compare against the
    // header's untouched state.
    EXPECT_TRUE(signViewSamePixels(header->topBackgroundView()->image(), defaultBackground));
    EXPECT_TRUE(signViewSamePixels(header->centerImageView()->image(), placeholder));

    QImage blue(40, 40, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    // The fake source answers this URL with the PNG bytes of a solid blue 40×40 image.
    source->setReply(QStringLiteral("http://img.test/aoi.png"), UIImage(blue).pngData());
    auto aoi = signRecord(1);
    aoi->photourl = QStringLiteral("http://img.test/aoi.png");
    header->setVirtualRoleInfo(aoi);
    // Advancing 0.2 s of virtual time lets the scripted load finish before the background is read.
    driver.advance(0.2);
    const UIImage blurred = header->topBackgroundView()->image();
    EXPECT_FALSE(signViewSamePixels(blurred, defaultBackground));
    // Measured again: the same picture stays without a flash of the default.
    header->setVirtualRoleInfo(aoi);
    EXPECT_TRUE(signViewSamePixels(header->topBackgroundView()->image(), blurred));

    // An error reply makes this URL's load fail instead of returning bytes.
    source->setReply(QStringLiteral("http://img.test/gone.png"),
                     Error(QStringLiteral("NSURLErrorDomain"), -1001, QStringLiteral("timed out")));
    auto gone = signRecord(1);
    gone->photourl = QStringLiteral("http://img.test/gone.png");
    header->setVirtualRoleInfo(gone);
    driver.advance(0.2);
    EXPECT_TRUE(signViewSamePixels(header->topBackgroundView()->image(), defaultBackground));
    EXPECT_TRUE(signViewSamePixels(header->centerImageView()->image(), placeholder));
}

// Each `orangeAt` lies inside the orange arc. For one day, white spans 241.2° from 180° to 61.2°,
// so 120° is orange. For two days, orange runs from 302.4° round to 180°, which includes 60°. Zero
// days has no orange, so the ring is checked white at 90°.
TEST_F(SignViewsTest, TheHeaderRendersTheRunsRing) {
    const struct {
        qint64 days;
        const char* file;
        double orangeAt;  // an angle inside the orange arc; 0 for none
    } cases[] = {
        {0, "top-info-header-0.png", 0},
        {1, "top-info-header-1.png", 120},
        {2, "top-info-header-2.png", 60},
        {4, "top-info-header-4.png", 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto header = shownHeader();
        header->setVirtualRoleInfo(signRecord(c.days));
        driver.advance(1);
        // The screenshot is written to the test output folder for visual review; the assertion
        // fails if it cannot be saved.
        ASSERT_TRUE(driver.saveScreenshot(testOutputPath(QString::fromLatin1(c.file))));
        const QImage shot = driver.screenshot();
        const qreal s = shot.devicePixelRatio();
        SignButton& button = *header->signButton();
        // The header is 210 pt tall, the 50 pt button is centred horizontally at y 155 (bottom
        // edge at 205), and the 70 pt picture is centred at y 40.
        EXPECT_EQ(header->frame().height(), 210);
        EXPECT_EQ(button.frame(), CGRect((header->frame().width() - 50) / 2, 155, 50, 50));
        EXPECT_EQ(header->centerImageView()->frame(), CGRect((header->frame().width() - 70) / 2, 40, 70, 70));
        // The red disc in the middle, the white page under the picture.
        const CGRect r = button.convertRectToView(button.bounds(), nullptr);
        // The sample is taken 8 pt below the button's top edge on its vertical centre line.
        const QColor disc = shot.pixelColor(int(r.midX() * s), int((r.minY() + 8) * s));
        EXPECT_GT(disc.red(), 200);
        EXPECT_LT(disc.green(), 110);
        // The point (20, 200) lies near the header's bottom-left corner, away from the button and
        // picture.
        EXPECT_TRUE(signViewIsWhite(shot.pixelColor(int(20 * s), int(200 * s))));
        if (c.orangeAt)
            EXPECT_TRUE(signViewIsOrange(ringColour(shot, button, c.orangeAt)));
        else
            EXPECT_TRUE(signViewIsWhite(ringColour(shot, button, 90)));
        EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("星野小葵")));
        // The title switches at four days, matching the earlier table.
        EXPECT_TRUE(driver.visibleTexts().contains(c.days >= 4 ? QStringLiteral("啪啪啪")
                                                               : QStringLiteral("么么哒")));
        header->removeFromSuperview();
    }
}

// The test has three parts: an unset panel's defaults, twelve panels seeded so both top pictures
// appear, and dismissal only from a tap outside the card.
TEST_F(SignViewsTest, ThePanelShowsACountWithEitherPictureAndOnlyTheCoverClosesIt) {
    // The expected image is rendered at the top view's own size so that a pixel comparison can
    // succeed.
    const auto named = [](SignInView& panel, const QString& name) {
        return signViewSamePixels(panel.topImageView()->image(),
                                  PictureOrPlaceholder::named(name, panel.topImageView()->bounds().size));
    };
    auto unset = SignInView::create();
    // Without a count, the bottom strip and collect button are hidden and the placeholder picture
    // shows. The collect button and role icon share a centre 15 pt above the card's bottom.
    EXPECT_TRUE(unset->bottomView()->isHidden());
    EXPECT_TRUE(named(*unset, QStringLiteral("papa_no_honor")));
    EXPECT_TRUE(unset->collectButton()->isHidden());
    EXPECT_EQ(unset->collectButton()->center().y, unset->roleIconView()->center().y);
    EXPECT_EQ(unset->roleIconView()->center().y, unset->backgroundImageView()->frame().maxY() - 15);

    // Seeding fixes the random sequence, so twelve panels reliably show each of the two pictures
    // at least once.
    Random::shared().seed(7);
    std::set<QString> seen;
    for (int i = 0; i < 12; ++i) {
        auto panel = SignInView::create();
        panel->setPapaNumber(23);
        EXPECT_FALSE(panel->bottomView()->isHidden());
        EXPECT_EQ(panel->numberLabel()->text(), QStringLiteral("23"));
        for (const QString& name : {QStringLiteral("papa0"), QStringLiteral("papa1")})
            if (named(*panel, name)) seen.insert(name);
    }
    EXPECT_EQ(seen, (std::set<QString>{QStringLiteral("papa0"), QStringLiteral("papa1")}));

    auto panel = SignInView::create();
    panel->setPapaNumber(5);
    window->addSubview(panel);
    driver.settle();
    int dismissed = 0;
    // Inside the block, the panel must already have left its superview, so removal happens before
    // the callback.
    panel->setDismissBlock([&] {
        ++dismissed;
        EXPECT_FALSE(panel->superview());
    });
    // Taps on the card and on the role icon must not dismiss; only the point near the top-left
    // corner, which lies outside the card, does.
    driver.tapView(*panel->backgroundImageView());
    driver.tapView(*panel->roleIconView());
    EXPECT_EQ(dismissed, 0);
    driver.tapPoint(CGPoint(10, 40));
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(panel->superview());
}

// Before any URL is set, the icon already has an image. A failed load leaves no image at all
// rather than a placeholder. A successful load yields a 56 pt image with the picture's blue at its
// centre.
TEST_F(SignViewsTest, ThePanelsRolePictureHasNoPlaceholderAndArrivesCircled) {
    auto panel = SignInView::create();
    EXPECT_FALSE(panel->roleIconView()->imageForState(UIControlState::normal).isNull());
    source->setReply(QStringLiteral("http://img.test/gone.png"),
                     Error(QStringLiteral("NSURLErrorDomain"), -1001, QStringLiteral("timed out")));
    panel->setRoleIconUrl(QStringLiteral("http://img.test/gone.png"));
    driver.advance(0.2);
    EXPECT_TRUE(panel->roleIconView()->imageForState(UIControlState::normal).isNull());

    QImage blue(40, 40, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    source->setReply(QStringLiteral("http://img.test/aoi.png"), UIImage(blue).pngData());
    panel->setRoleIconUrl(QStringLiteral("http://img.test/aoi.png"));
    driver.advance(0.2);
    const UIImage shown = panel->roleIconView()->imageForState(UIControlState::normal);
    // 52 pt of picture in a 2 pt accent ring.
    EXPECT_EQ(shown.size(), CGSize(56, 56));
    const QImage pixels = shown.cgImage().convertToFormat(QImage::Format_ARGB32);
    // A blue centre pixel shows that the loaded picture, not the ring, fills the middle.
    EXPECT_EQ(QColor(pixels.pixel(pixels.width() / 2, pixels.height() / 2)), QColor(Qt::blue));
}

TEST_F(SignViewsTest, ThePanelRenders) {
    // The grey window background is set before the panel is added, so the screenshot shows the
    // panel over it.
    window->setBackgroundColor(UIColor::colorWithWhite(0.35));
    auto panel = SignInView::create();
    panel->setPapaNumber(8);
    window->addSubview(panel);
    driver.settle();
    ASSERT_TRUE(driver.saveScreenshot(testOutputPath(QStringLiteral("sign-in-view.png"))));
    const QImage shot = driver.screenshot();
    const qreal s = shot.devicePixelRatio();
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("8")));
    // This text must not be among the visible texts while the panel shows a count.
    EXPECT_FALSE(driver.visibleTexts().contains(QStringLiteral("领取")));
    // The card's accent rim, the strip's number between its two pictures.
    const CGRect card =
        panel->backgroundImageView()->convertRectToView(panel->backgroundImageView()->bounds(), nullptr);
    // The sample is 1 pt inside the card's left edge at its vertical middle; high red and low
    // green identify the accent rim.
    const QColor rim = shot.pixelColor(int((card.minX() + 1) * s), int(card.midY() * s));
    EXPECT_GT(rim.red(), 200);
    EXPECT_LT(rim.green(), 110);
    const CGRect number = panel->numberLabel()->convertRectToView(panel->numberLabel()->bounds(), nullptr);
    // The number label must begin right of x 69 and have some width, and its top sits exactly 110
    // pt above the screen's bottom edge.
    EXPECT_GT(number.minX(), 10 + 59);
    EXPECT_GT(number.width(), 10);
    EXPECT_EQ(number.minY(), UIScreen::mainScreen().bounds().height() - 110);
}
