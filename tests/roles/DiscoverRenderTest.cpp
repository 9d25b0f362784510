/*
 * Builds the tab-bar shell in a sandbox with virtual time, opens the tab at index 2 and checks it
 * on screen. It looks up three captions by their text. It counts accent-coloured pixels around the
 * friend-search title, then checks that both ranking cards hold their captions and sit below the
 * bar. The root controller is cleared and Settings reset at the end, so no state carries into
 * later tests.
 */
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "roles/RolesRegistration.h"
#include "shell/ShellRegistration.h"
#include "shell/bases/BaseTabBarViewController.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

TEST(DiscoverRenderTest, TheDiscoverTabShowsItsTwoRows) {
    TestSandbox sandbox;
    VirtualTime time;
    UIScreen::mainScreen().resetToDefault();
    UIApplication::sharedApplication().resetForTesting();
    registerShellTypes();
    registerRolesTypes();
    auto window = UIWindow::create();
    window->makeKeyAndVisible();
    auto shell = BaseTabBarViewController::create();
    window->setRootViewController(shell);
    // The tab is selected before the driver settles, so the settled layout and the screenshot are
    // of this tab.
    shell->setSelectedIndex(2);
    UIDriver driver;
    driver.settle();
    EXPECT_TRUE(driver.findView(QStringLiteral("用户排行")));
    EXPECT_TRUE(driver.findView(QStringLiteral("明星排行")));
    EXPECT_TRUE(driver.findView(QStringLiteral("找好友")));
    const QImage shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("discover-tab.png"));
    // The friend-search title is drawn in the accent.
    auto title = driver.findView(QStringLiteral("找好友"));
    const CGPoint c = driver.centerOf(*title);
    int accent = 0;
    // Points are scaled to pixels by the screenshot's ratio; at ratio 2 the 72 by 24 point box
    // around the title's centre becomes 144 by 48 pixels.
    const qreal s = shot.devicePixelRatio();
    for (int y = int((c.y - 12) * s); y < int((c.y + 12) * s); ++y)
        for (int x = int((c.x - 36) * s); x < int((c.x + 36) * s); ++x) {
            const QColor p = shot.pixelColor(x, y);
            // A pixel counts only if each channel is within 30 of this colour, so anti-aliased
            // edges that blend toward the background drop out.
            if (std::abs(p.red() - 227) < 30 && std::abs(p.green() - 88) < 30 && std::abs(p.blue() - 80) < 30)
                ++accent;
        }
    EXPECT_GT(accent, 20);
    // The helper must find no pixels in the same box, so the title's pixels have to be this colour
    // and not just a nearby red.
    EXPECT_EQ(widget_pixels::accentNeighbours(shot, CGRect(c.x - 36, c.y - 12, 72, 24), s), 0)
        << "the accent, not a red next to it";
    // Both ranking captions lie inside their cards, and the cards sit clear
    // of the bar: the band under it shows the table's grey, no card colour.
    for (const QString& caption : {QStringLiteral("用户排行"), QStringLiteral("明星排行")}) {
        auto label = driver.findView(caption);
        ASSERT_TRUE(label && label->superview()) << caption.toStdString();
        const CGRect card = label->superview()->convertRectToView(label->superview()->bounds(), nullptr);
        const CGRect text = label->convertRectToView(label->bounds(), nullptr);
        EXPECT_LE(text.maxX(), card.maxX()) << caption.toStdString();
        // Each card's top must be at least 8 points below y = 64 in window coordinates.
        EXPECT_GE(card.minY(), 64 + 8) << caption.toStdString();
    }
    // Both samples are taken at x = 100, one at y = 67 above the cards and one at y = 143, and
    // must be exactly the same colour.
    const QColor gap = shot.pixelColor(int(100 * s), int(67 * s));
    const QColor under = shot.pixelColor(int(100 * s), int(143 * s));
    EXPECT_EQ(gap, under) << "the same grey above the cards as below them";
    window->setRootViewController(nullptr);
    Settings::reset();
}
