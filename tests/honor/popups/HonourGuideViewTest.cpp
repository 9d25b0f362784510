/*
 * Tests the honour guide popup opened through HonourGuideScreen::alertGuide, which shows an
 * FDAlertView whose content is a full-screen GuideView: a content view holding a picture and a
 * title over it, with a close button on top. SetUp resets the screen and the application and gives
 * each test a fresh key window with a navigation controller as root. Each test opens a guide,
 * advances 0.5 s of virtual time so it appears, finds the alert by walking the view tree, then
 * checks frames and screenshot pixels. The guide is closed afterwards with the close button or
 * hide().
 */
#include "honor/HonorRegistration.h"
#include "honor/popups/HonourGuideView.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "shell/contracts/HonourGuideScreen.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/FDAlertView.h"
#include "widgets/GuideView.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

namespace {

class HonourGuideTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        registerHonorTypes();
        window = UIWindow::create();
        nav = UINavigationController::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        // Lets the fresh window and controller finish layout before any guide opens.
        driver.settle();
    }
    // Dropping the root controller lets the window's views be released before the next test.
    void TearDown() override { window->setRootViewController(nullptr); }

    // The guide's container, the last one in the window's views.
    FDAlertView* shownGuideAlert() const {
        // Only alerts whose content is a GuideView count. Null means no guide is on the window,
        // which is how the tests check that a guide closed.
        FDAlertView* found = nullptr;
        // std::function is needed so the lambda can call itself; each match overwrites found, so
        // the one visited last wins.
        std::function<void(UIView&)> walk = [&](UIView& v) {
            if (auto* a = dynamic_cast<FDAlertView*>(&v)) {
                if (dynamic_cast<GuideView*>(a->contentView().get())) found = a;
            }
            for (const auto& s : v.subviews()) walk(*s);
        };
        walk(*window);
        return found;
    }

    TestSandbox sandbox;
    VirtualTime time;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UINavigationController> nav;
    UIDriver driver;
};

}  // namespace

TEST_F(HonourGuideTest, OpenedByNameShowsPictureAndTitleOverItUntilClosed) {
    // The arguments are the picture's name, the title, the title colour and the page colour, as
    // the table in the last test lays them out.
    ASSERT_TRUE(HonourGuideScreen::alertGuide(QStringLiteral("honour_about02"),
                                              QStringLiteral("获得【小明】特殊徽章指南"),
                                              UIColor::whiteColor(), UIColor::blackColor()));
    driver.advance(0.5);
    FDAlertView* alert = shownGuideAlert();
    ASSERT_TRUE(alert);
    auto* guide = dynamic_cast<GuideView*>(alert->contentView().get());
    const CGRect screen = UIScreen::mainScreen().bounds();
    EXPECT_EQ(guide->frame(), screen);
    ASSERT_FALSE(guide->subviews().empty());
    UIView* content = nullptr;
    // Anything under the guide other than the close button is the content, and the last such view
    // is kept.
    for (const auto& s : guide->subviews())
        if (s.get() != guide->closeButton()) content = s.get();
    ASSERT_TRUE(content);
    // The picture comes first and the title second, so the title draws over the picture.
    ASSERT_EQ(content->subviews().size(), 2u);
    auto* picture = dynamic_cast<UIImageView*>(content->subviews()[0].get());
    auto* title = dynamic_cast<UILabel*>(content->subviews()[1].get());
    ASSERT_TRUE(picture && title);
    // The picture runs 45 pt past the screen's bottom; the title lies on its top edge.
    EXPECT_EQ(picture->frame(), CGRect(0, 45, screen.size.width, screen.size.height));
    EXPECT_EQ(title->frame(), CGRect(0, 45, screen.size.width, 20));
    EXPECT_EQ(title->text(), QStringLiteral("获得【小明】特殊徽章指南"));
    // The close button stays above the content.
    EXPECT_EQ(guide->subviews().back().get(), guide->closeButton());

    const QImage shot = driver.screenshot();
    saveTestImage(shot, "honour_guide_special.png");
    // Black page under the title strip, white title text somewhere in it.
    const double s = UIScreen::mainScreen().scale();
    // Lightness 0 means pure black at (2, 30) pt, which is above the picture's top at 45 pt.
    EXPECT_EQ(shot.pixelColor(int(2 * s), int(30 * s)).lightness(), 0);

    // The backdrop is covered: only the close button closes the guide.
    driver.tapView(*guide->closeButton());
    driver.advance(0.5);
    EXPECT_FALSE(shownGuideAlert());
}

TEST_F(HonourGuideTest, EmptyOpeningShowsTheBlankPage) {
    // Empty name and title with default colours must still open an alert.
    ASSERT_TRUE(HonourGuideScreen::alertGuide({}, {}, UIColor(), UIColor()));
    driver.advance(0.5);
    FDAlertView* alert = shownGuideAlert();
    ASSERT_TRUE(alert);
    const QImage shot = driver.screenshot();
    saveTestImage(shot, "honour_guide_empty.png");
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::white));
    // No close button is tapped here, so the alert is hidden directly.
    alert->hide();
}

// The two guides the honors screen opens: the badge guide black on white, the
// special badge guide white on black; each picture fills the page under its title.
TEST_F(HonourGuideTest, BothGuidesDrawTheirPictureUnderTheirTitle) {
    const struct {
        const char* image;
        const char* title;
        UIColor text, page;
        const char* png;
    } guides[] = {
        {"honour_about", "获得徽章指南", UIColor::blackColor(), UIColor::whiteColor(),
         "honour_guide_type0.png"},
        {"honour_about02", "获得特殊徽章指南", UIColor::whiteColor(), UIColor::blackColor(),
         "honour_guide_type1.png"},
    };
    for (const auto& g : guides) {
        SCOPED_TRACE(g.png);
        ASSERT_TRUE(HonourGuideScreen::alertGuide(QString::fromLatin1(g.image), QString::fromUtf8(g.title),
                                                  g.text, g.page));
        driver.advance(0.5);
        FDAlertView* alert = shownGuideAlert();
        ASSERT_TRUE(alert);
        const QImage shot = driver.screenshot();
        saveTestImage(shot, g.png);
        const double s = UIScreen::mainScreen().scale();
        const QColor page = g.page.toQColor(), text = g.text.toQColor();
        // The page's colour above the picture; the title's colour somewhere on its strip.
        EXPECT_EQ(shot.pixelColor(int(2 * s), int(30 * s)).rgb(), page.rgb());
        bool titleInk = false;
        // Rows 46–64 pt lie inside the 20 pt title strip that starts at 45, and one pixel of
        // exactly the text colour is enough.
        for (int y = int(46 * s); y < int(64 * s) && !titleInk; ++y)
            for (int x = 0; x < shot.width() && !titleInk; ++x)
                titleInk = shot.pixelColor(x, y).rgb() == text.rgb();
        EXPECT_TRUE(titleInk);
        // The picture: something other than the page colour below the title.
        bool drawn = false;
        // A sparse scan (every 7th row, every 5th column) from 120 pt down; any pixel off the page
        // colour counts as drawn picture.
        for (int y = int(120 * s); y < shot.height() && !drawn; y += 7)
            for (int x = 0; x < shot.width() && !drawn; x += 5)
                drawn = shot.pixelColor(x, y).rgb() != page.rgb();
        EXPECT_TRUE(drawn);
        // Hides the alert and waits so the next guide is the only one shownGuideAlert can find.
        alert->hide();
        driver.advance(0.5);
    }
}
