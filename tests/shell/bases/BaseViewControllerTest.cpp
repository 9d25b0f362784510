/*
 * Tests BaseViewController through ScreenBaseTest: the one accent status strip shared by every
 * screen, data saving and AppDelegate's show-image flag, and the back notification. They also test
 * the title label, navigation-bar looks and swipe hiding, rendering checked by sampled pixels, the
 * HUD's life, memory warnings and long titles. Pixel checks read screenshots through
 * baseScreenPixel, which converts points to device pixels. They compare colours with
 * baseNearColor, which allows a per-channel tolerance for blending and antialiasing.
 * BasePictureScreen paints stripes under the bar, so a see-through bar can be told apart from an
 * opaque one.
 */
#include "platform/foundation/NotificationCenter.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "shell/AppDelegate.h"
#include "shell/contracts/NotificationNames.h"
#include "shell/stores/HomeCacheTool.h"
#include "tests/shell/ScreenBaseTestSupport.h"
#include "tests/support/TestOutput.h"
#include "widgets/Palette.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {

// Points are scaled by the image's device pixel ratio and truncated: at ratio 2, point (10, 40)
// reads pixel (20, 80).
QColor baseScreenPixel(const QImage& image, CGFloat x, CGFloat y) {
    const qreal s = image.devicePixelRatio();
    return image.pixelColor(int(x * s), int(y * s));
}

// Only red, green and blue are compared; alpha is ignored, and each channel may differ by up to
// the tolerance.
bool baseNearColor(const QColor& a, const QColor& b, int tolerance = 6) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// A screen whose root view shows a striped picture, so a see-through bar shows.
class BasePictureScreen : public BaseViewController {
public:
    static std::shared_ptr<BasePictureScreen> create() {
        return std::shared_ptr<BasePictureScreen>(new BasePictureScreen());
    }
    void viewDidLoad() override {
        // The base's viewDidLoad runs first, so the picture goes on top of the base's set-up.
        BaseViewController::viewDidLoad();
        QImage picture(375, 300, QImage::Format_ARGB32);
        QPainter p(&picture);
        // Ten 30-point stripes alternate green (even) and blue (odd). Point y = 40 falls in stripe
        // 1, which spans 30 to 60 and is blue (40, 90, 200); that is the colour the
        // transparent-bar check looks for.
        for (int i = 0; i < 10; ++i)
            p.fillRect(0, i * 30, 375, 30, i % 2 ? QColor(40, 90, 200) : QColor(60, 170, 90));
        p.end();
        auto imageView = UIImageView::create(CGRect(0, 0, 375, 300));
        imageView->setImage(UIImage(picture));
        view()->addSubview(imageView);
    }

protected:
    BasePictureScreen() = default;
};

}  // namespace

TEST_F(ScreenBaseTest, OneStripForTheAppWhicheverScreenHidesIt) {
    // Before any container exists the strip goes nowhere; a later screen adds it.
    window->setRootViewController(nullptr);
    auto early = BaseViewController::create();
    early->loadViewIfNeeded();
    // With no root controller the early screen's load adds no strip.
    EXPECT_TRUE(strips().empty());
    window->setRootViewController(nav);

    auto first = show(BaseViewController::create());
    auto second = BaseViewController::create();
    auto third = BaseViewController::create();
    nav->pushViewController(second, false);
    nav->pushViewController(third, false);
    driver.settle();
    // Three screens in one stack still share a single strip: 375 × 20 at the top, in the accent
    // colour and fully opaque.
    ASSERT_EQ(strips().size(), 1u);
    UIView* strip = strips().front();
    EXPECT_EQ(strip->frame(), CGRect(0, 0, 375, 20));
    EXPECT_EQ(strip->backgroundColor(), palette::accent());
    EXPECT_DOUBLE_EQ(strip->alpha(), 1);

    // Any screen's setter acts on the one shared strip, so the first screen can show what the
    // third hid.
    third->setTopStateViewHide(true);
    EXPECT_TRUE(strip->isHidden());
    first->setTopStateViewHide(false);
    EXPECT_FALSE(strip->isHidden());

    // Every screen's root view is white and screen-sized.
    EXPECT_EQ(third->view()->frame().size, CGSize(375, 667));
    EXPECT_EQ(early->view()->backgroundColor(), UIColor::whiteColor());
}

// Data saving clears the show-image flag on both viewWillAppear and viewWillDisappear; with data
// saving off the flag survives both. showImage sets the flag again before each case.
TEST_F(ScreenBaseTest, DataSavingClearsTheShowImageFlagOnAppearAndDisappear) {
    struct Case {
        bool dataSaving;
        bool appearing;
        bool flagAfter;
    };
    const Case cases[] = {
        {true, true, false},
        {true, false, false},
        {false, true, true},
        {false, false, true},
    };
    auto screen = show(BaseViewController::create());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "saving " << c.dataSaving << ", appearing " << c.appearing);
        HomeCacheTool::SetSpareDataState(c.dataSaving);
        screen->showImage();
        ASSERT_TRUE(AppDelegate::isShowImage());
        if (c.appearing)
            screen->viewWillAppear(false);
        else
            screen->viewWillDisappear(false);
        EXPECT_EQ(AppDelegate::isShowImage(), c.flagAfter);
    }
    screen->hidImage();
    EXPECT_FALSE(AppDelegate::isShowImage());
}

TEST_F(ScreenBaseTest, BackNotificationReachesEveryLiveScreen) {
    auto lower = show(CountingBackScreen::create());
    auto upper = CountingBackScreen::create();
    nav->pushViewController(upper, false);
    driver.settle();
    int blocks = 0;
    // setBackBlcok adds a closure that the notification runs besides the screen's own count.
    upper->setBackBlcok([&] { ++blocks; });
    {
        // A screen gone before the post is not called.
        auto gone = CountingBackScreen::create();
        // This screen is destroyed before the post; the post must neither call it nor fail because
        // of it.
        gone->loadViewIfNeeded();
    }
    NotificationCenter::defaultCenter().post(kBackNotification);
    EXPECT_EQ(lower->backs, 1);
    EXPECT_EQ(upper->backs, 1);
    EXPECT_EQ(blocks, 1);

    // The screen is the pop gesture's delegate (it answers nothing).
    EXPECT_EQ(nav->interactivePopGestureRecognizer()->delegate().get(),
              static_cast<UIGestureRecognizerDelegate*>(upper.get()));
}

// setTitle keeps no title on the screen or its item. It builds a 100 × 40 label instead, centred,
// white, in 20-point type.
TEST_F(ScreenBaseTest, TitleIsAWhiteLabelAndNoStoredTitle) {
    auto screen = show(BaseViewController::create());
    screen->setTitle(QStringLiteral("发现"));
    EXPECT_TRUE(screen->title().isEmpty());
    EXPECT_TRUE(screen->navigationItem()->title().isEmpty());
    auto label = std::dynamic_pointer_cast<UILabel>(screen->navigationItem()->titleView());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), QStringLiteral("发现"));
    EXPECT_EQ(label->frame().size, CGSize(100, 40));
    EXPECT_EQ(label->textColor(), UIColor::whiteColor());
    EXPECT_EQ(label->font().pointSize(), 20);
    EXPECT_EQ(label->textAlignment(), NSTextAlignment::center);
}

TEST_F(ScreenBaseTest, BarLooksAndSwipeFlagReachOnlyAStack) {
    // Outside a stack the flags are only stored, and not applied later.
    auto loose = BaseViewController::create();
    loose->setTransparency(true);
    loose->setHidesBarsOnSwipe(true);
    EXPECT_TRUE(loose->isTransparency());
    EXPECT_TRUE(loose->hidesBarsOnSwipe());
    show(loose);
    EXPECT_FALSE(nav->hidesBarsOnSwipe());
    EXPECT_FALSE(nav->navigationBar()->hasExplicitEmptyBackground());

    // Once in a stack, setting a flag applies to the navigation controller at once.
    loose->setHidesBarsOnSwipe(true);
    EXPECT_TRUE(nav->hidesBarsOnSwipe());

    UINavigationBar* bar = nav->navigationBar();
    // The transparent look gives an empty background, an empty custom shadow, translucency and a
    // clear colour.
    loose->setTransparency(true);
    EXPECT_TRUE(bar->hasExplicitEmptyBackground());
    EXPECT_TRUE(bar->hasCustomShadowImage());
    EXPECT_TRUE(bar->shadowImage().isNull());
    EXPECT_TRUE(bar->isTranslucent());
    EXPECT_EQ(bar->backgroundColor(), UIColor::clearColor());

    // The opaque look restores a background image, turns translucency off and uses a white colour.
    loose->setTransparency(false);
    EXPECT_FALSE(loose->isTransparency());
    EXPECT_FALSE(bar->hasExplicitEmptyBackground());
    EXPECT_FALSE(bar->backgroundImage().isNull());
    EXPECT_FALSE(bar->isTranslucent());
    EXPECT_EQ(bar->backgroundColor(), UIColor::whiteColor());
    EXPECT_TRUE(bar->hasCustomShadowImage());  // the opaque look keeps the empty shadow
}

TEST_F(ScreenBaseTest, RendersAPlainScreenAndATransparentBar) {
    // The samples are (10, 10) inside the 20-point strip, (10, 40) inside the bar below it, and
    // (187, 400) in the white root view.
    auto screen = show(BaseViewController::create());
    screen->setTitle(QStringLiteral("用户排行"));
    screen->setTransparency(false);
    driver.settle();
    const QImage plain = driver.screenshot();
    saveTestImage(plain, QStringLiteral("base-plain-screen.png"));
    // The accent itself: the chip red lies two levels from it.
    EXPECT_EQ(baseScreenPixel(plain, 10, 10), palette::accent().toQColor());  // strip
    EXPECT_EQ(baseScreenPixel(plain, 10, 40), palette::accent().toQColor());  // opaque bar
    EXPECT_TRUE(baseNearColor(baseScreenPixel(plain, 187, 400), Qt::white));  // root view
    // The title's white text lies in the bar's middle.
    int whiteInTitle = 0;
    // The box x 150 to 225, y 30 to 56 covers the bar's centre. A 40-level tolerance counts
    // antialiased white as well.
    for (int x = 150; x < 225; ++x)
        for (int y = 30; y < 56; ++y)
            if (baseNearColor(baseScreenPixel(plain, x, y), Qt::white, 40)) ++whiteInTitle;
    EXPECT_GT(whiteInTitle, 20);

    auto picture = show(BasePictureScreen::create());
    picture->setTransparency(true);
    driver.settle();
    const QImage seeThrough = driver.screenshot();
    saveTestImage(seeThrough, QStringLiteral("base-transparent-bar.png"));
    // Over the stripes the bar at (10, 40) must show stripe 1's blue and not the accent.
    EXPECT_EQ(baseScreenPixel(seeThrough, 10, 10), palette::accent().toQColor());
    EXPECT_TRUE(baseNearColor(baseScreenPixel(seeThrough, 10, 40),
                              QColor(40, 90, 200)));  // the picture shows through
}

TEST_F(ScreenBaseTest, HudShowsOverTheContainerHidesAndIsDropped) {
    auto screen = show(BaseViewController::create());
    // hidHUD with no HUD held does nothing.
    screen->hidHUD();  // harmless with none
    screen->showHUDWithText(QStringLiteral("正在加载数据"));
    auto hud = screen->hud();
    ASSERT_TRUE(hud);
    // The HUD goes over the key window's layout container and not into the screen's own view.
    EXPECT_EQ(hud->superview(), UIWindow::keyLayoutContainerView());
    EXPECT_EQ(hud->labelText(), QStringLiteral("正在加载数据"));
    driver.advance(ProgressHUD::fadeDuration);
    const QImage shown = driver.screenshot();
    saveTestImage(shown, QStringLiteral("base-hud.png"));
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("正在加载数据")));
    // The centre of the 375 × 667 screen lies inside the HUD's dark box.
    EXPECT_FALSE(baseNearColor(baseScreenPixel(shown, 187, 333), Qt::white));  // the dark box

    screen->hidHUD();
    // The screen holds the HUD until the fade reports it hidden, and only then drops it.
    EXPECT_TRUE(screen->hud());  // until the HUD reports itself hidden
    driver.advance(ProgressHUD::fadeDuration);
    EXPECT_FALSE(screen->hud());
    EXPECT_EQ(hud->superview(), nullptr);

    // A second show while one is held takes the first one down.
    screen->showHUDWithText(QStringLiteral("第一"));
    auto firstHud = screen->hud();
    screen->showHUDWithText(QStringLiteral("第二"));
    driver.advance(ProgressHUD::fadeDuration);
    EXPECT_EQ(firstHud->superview(), nullptr);
    ASSERT_TRUE(screen->hud());
    EXPECT_EQ(screen->hud()->labelText(), QStringLiteral("第二"));

    // A screen that goes while its HUD is up takes the HUD with it.
    std::weak_ptr<ProgressHUD> left = screen->hud();
    // Replacing the stack and dropping the last reference removes the screen. Its HUD must then be
    // either freed or detached, and no longer visible.
    nav->setViewControllers({BaseViewController::create()}, false);
    screen.reset();
    driver.settle();
    auto stillThere = left.lock();
    EXPECT_TRUE(!stillThere || !stillThere->superview());
    EXPECT_FALSE(driver.visibleTexts().contains(QStringLiteral("第二")));
}

TEST_F(ScreenBaseTest, MemoryWarningEmptiesTheLoadersMemoryCache) {
    // The fake source answers only when told to, so the test controls exactly when the image
    // arrives.
    auto source = std::make_shared<FakeImageSource>();
    auto loader = ImageLoader::create(source);
    ImageLoader::setShared(loader);
    const QString url = QStringLiteral("http://img.test/head.png");
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");
    }
    auto imageView = UIImageView::create(CGRect(0, 0, 10, 10));
    loader->load(imageView, url);
    // The first idle run lets the loader ask the source; the second, after the response, lets it
    // decode and cache the image.
    time.runUntilIdle();
    source->respond(url, png);
    time.runUntilIdle();
    ASSERT_FALSE(loader->cachedImage(url).isNull());

    auto screen = show(BaseViewController::create());
    screen->memoryWarning();
    EXPECT_TRUE(loader->cachedImage(url).isNull());
    // The shared loader is cleared so later tests do not inherit it.
    ImageLoader::setShared(nullptr);
}

// A title longer than the label's own 100 points gets the width it needs
// between the bar's items, whole, and stays centred on the bar.
TEST_F(ScreenBaseTest, ALongTitleGetsTheRoomBetweenTheBarsItems) {
    auto screen = show(BaseViewController::create());
    screen->setTitle(QStringLiteral("搜索 - 风间澈的话题"));
    driver.settle();
    auto label = std::dynamic_pointer_cast<UILabel>(screen->navigationItem()->titleView());
    ASSERT_TRUE(label);
    // Measured at full width, the text comes out wider than 100 points.
    const CGFloat text = label->sizeThatFits(CGSize(375, 40)).width;
    EXPECT_GT(text, 100) << "longer than the label's own frame";
    // The half-point allowance absorbs rounding of the label's frame width.
    EXPECT_GE(label->frame().width(), text - 0.5) << "not cut short";
    // 187.5 is half of the 375-point screen width.
    EXPECT_NEAR(label->frame().midX(), 187.5, 1);
    const QImage shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("base-long-title.png"));
    // White text reaches beyond the old 100-point frame on both sides.
    int whiteOutside = 0;
    // The old 100-point frame centred on 187.5 spans 137.5 to 237.5, so the box from x 80 to 135
    // lies wholly outside it on the left.
    for (int x = 80; x < 135; ++x)
        for (int y = 30; y < 56; ++y)
            if (baseNearColor(baseScreenPixel(shot, x, y), Qt::white, 40)) ++whiteOutside;
    EXPECT_GT(whiteOutside, 10);
}
