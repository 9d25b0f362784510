// The big picture viewer, pushed like any screen and driven like a user:
// what each kind of picture shows, paging, the tool bar, deleting and the
// memory warning.
#include "ask/AskRegistration.h"
#include "ask/earlier/ShowBigImageViewController.h"
#include "ask/earlier/ShowBigImageViewControllerDelegate.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/ALAsset.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "shell/bases/BaseNavigationController.h"
#include "tests/space/ShownTitle.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>
#include <QtCore/QBuffer>
#include <QtGui/QImage>

namespace {

using Picture = ShowBigImageViewController::Picture;

// Centre of a rectangle in that rectangle's own coordinates; tapPicture converts it to window
// coordinates before tapping.
CGPoint midOf(const CGRect& r) {
    return CGPoint(r.midX(), r.midY());
}

// A 200 by 300 picture of one flat colour, so any pixel inside the aspect-fit page reads back
// exactly that colour, which lets centre() be compared with kColours by equality.
QImage solid(const QColor& colour) {
    QImage image(200, 300, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Encodes solid(colour) as PNG bytes in memory, for the fake source's URL replies and the asset's
// data, so those pictures decode back to the same flat colour.
QByteArray png(const QColor& colour) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    solid(colour).save(&buffer, "PNG");
    return bytes;
}

// Delegate that records each index the viewer asks to delete and answers Implemented::yes; the
// delete test checks the whole sequence, e.g. {2, 0} after two deletions.
struct DeleteRecorder : ShowBigImageViewControllerDelegate {
    QList<qint64> removed;
    Implemented imageViewControllerDeleteAtIndex(qint64 index) override {
        removed << index;
        return Implemented::yes;
    }
};

// One colour per page; colours(n) takes the first n, so n must not exceed five.
const QList<QColor> kColours{QColor(220, 40, 40), QColor(40, 180, 60), QColor(40, 80, 220),
                             QColor(240, 200, 0), QColor(160, 60, 200)};

// Each test gets a sandbox, virtual time and a window whose root is a navigation controller with a
// plain root screen, so the viewer is always pushed over another screen and can be popped back to
// it.
struct ViewerFixture : ::testing::Test {
    TestSandbox sandbox;
    VirtualTime time;
    UIDriver driver;
    // Fake network source behind the shared loader: a test either sets a reply before opening
    // (setReply) or answers later (respond) to see the loading state first.
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    std::shared_ptr<DeleteRecorder> recorder = std::make_shared<DeleteRecorder>();
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<BaseNavigationController> nav;
    std::shared_ptr<ShowBigImageViewController> viewer;

    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        // Installed before any viewer exists so URL pictures are fetched through the fake source
        // and cached under the sandbox; TearDown clears it so no test sees another's cache.
        ImageLoader::setShared(ImageLoader::create(source, sandbox.path(QStringLiteral("images"))));
        registerAskTypes();
        nav = BaseNavigationController::create(UIViewController::create());
        window = UIWindow::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        driver.settle();
    }
    void TearDown() override {
        // Dropping the root lets go of the navigation stack and the viewer before the shared
        // loader is cleared.
        window->setRootViewController(nullptr);
        ImageLoader::setShared(nullptr);
    }
    // Creates the viewer on page index of count, gives it the pictures and the recorder, and lets
    // configure set flags such as showRightItem or isToolBar before the push, so they are in place
    // when the screen appears.
    void open(qint64 index, qint64 count, const QList<Picture>& pictures,
              const std::function<void(ShowBigImageViewController&)>& configure = {}) {
        viewer = ShowBigImageViewController::initWithCurrentImageIndex(index, count);
        viewer->images() = pictures;
        viewer->setDelegate(recorder);
        if (configure) configure(*viewer);
        nav->pushViewController(viewer, false);
        driver.settle();
    }
    // Pictures made from in-memory images, page i coloured kColours[i].
    QList<Picture> colours(int n) const {
        QList<Picture> out;
        for (int i = 0; i < n; ++i) out << Picture(UIImage(solid(kColours[i]), 1));
        return out;
    }
    // Samples the screenshot at the viewer's centre, converted to window points and scaled by the
    // device pixel ratio, which lands inside the current page's picture.
    QColor centre() const {
        const QImage shot = driver.screenshot();
        const CGRect r = viewer->view()->convertRectToView(viewer->view()->bounds(), nullptr);
        return shot.pixelColor(int(r.midX() * shot.devicePixelRatio()),
                               int(r.midY() * shot.devicePixelRatio()));
    }
    // The trash is the right bar button, present only when showRightItem was set before opening.
    void tapTrash() { driver.tapView(*viewer->navigationItem()->rightBarButtonItem()->view()); }
    void tapPicture() {
        driver.tapPoint(viewer->view()->convertPointToView(midOf(viewer->view()->bounds()), nullptr));
    }
};

}  // namespace

TEST_F(ViewerFixture, OpensOnItsPageWithTitleAndEveryKindOfPicture) {
    // The viewer can also be made by name through the type registry, as a BaseViewController.
    EXPECT_TRUE(std::dynamic_pointer_cast<ShowBigImageViewController>(
        TypeRegistry::create<BaseViewController>(QStringLiteral("ShowBigImageViewController"))));
    const QString url = QStringLiteral("http://pictures.example/p4.png");
    source->setReply(url, png(kColours[3]));
    QList<Picture> pictures = colours(2);
    pictures << Picture(ALAsset::fromData(QStringLiteral("assets-library://asset/asset.PNG?id=3&ext=PNG"),
                                          QStringLiteral("IMG_0003.PNG"), png(kColours[2]), QDateTime()));
    pictures << Picture(QUrl(url)) << Picture(QStringLiteral("bt_fx.png"));
    // Opens on index 2 of 5; the one-second advance lets the URL picture arrive from the fake
    // source.
    open(2, 5, pictures, [](ShowBigImageViewController& v) { v.showRightItem = true; });
    driver.advance(1);

    // The title is the index counted from one over the count: index 2 of 5 reads "3/5".
    EXPECT_EQ(shownTitle(*viewer), QStringLiteral("3/5"));
    const CGFloat w = UIScreen::mainScreen().bounds().width();
    // The offset is index times screen width; with a width of 375, index 2 gives 750.
    EXPECT_EQ(viewer->scrollView()->contentOffset(), CGPoint(2 * w, 0));
    EXPECT_EQ(viewer->scrollView()->contentSize(), CGSize(5 * w, UIScreen::mainScreen().bounds().height()));
    EXPECT_TRUE(viewer->navigationItem()->rightBarButtonItem()->isSystemItem());
    EXPECT_TRUE(UIApplication::sharedApplication().isStatusBarHidden());
    UIView* strip = UIWindow::keyLayoutContainerView()->viewWithTag(BaseViewController::kTopStateViewTag);
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->isHidden());  // it would cover the title
    EXPECT_EQ(viewer->edgesForExtendedLayout(), unsigned(UIRectEdge::none));
    // Every page has its picture: image, image, asset, loaded URL, named image.
    const auto& pages = viewer->scrollView()->subviews();
    ASSERT_EQ(pages.size(), 5u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        auto* page = dynamic_cast<UIImageView*>(pages[i].get());
        ASSERT_TRUE(page) << i;
        EXPECT_FALSE(page->image().isNull()) << i;
        EXPECT_EQ(page->frame().origin.x, CGFloat(i) * w);
        EXPECT_EQ(page->contentMode(), UIViewContentMode::scaleAspectFit);
    }
    // The URL picture is fetched exactly once even though the page is laid out and shown.
    EXPECT_EQ(source->fetchCount(url), 1);
    EXPECT_EQ(centre(), kColours[2]);
    saveTestImage(driver.screenshot(), QStringLiteral("big-image/third-of-five.png"));

    // A swipe to the left turns to the loaded picture.
    const CGPoint mid = viewer->view()->convertPointToView(midOf(viewer->view()->bounds()), nullptr);
    // A right-to-left drag of 240 points turns one page forward, from index 2 to 3.
    driver.swipe(CGPoint(mid.x + 120, mid.y), CGPoint(mid.x - 120, mid.y));
    driver.advance(2);
    EXPECT_EQ(viewer->currentIndex(), 3);
    EXPECT_EQ(shownTitle(*viewer), QStringLiteral("4/5"));
    EXPECT_EQ(centre(), kColours[3]);

    // Leaving gives the status bar back.
    nav->popViewControllerAnimated(false);
    driver.settle();
    EXPECT_FALSE(UIApplication::sharedApplication().isStatusBarHidden());
    EXPECT_FALSE(strip->isHidden());
}

TEST_F(ViewerFixture, SinglePictureModesFillTheView) {
    // Both a list of two and imagePath are given; only the named image is shown.
    open(0, 1, colours(2), [](ShowBigImageViewController& v) { v.imagePath = QStringLiteral("bt_hf.png"); });
    const auto& named = viewer->scrollView()->subviews();
    ASSERT_EQ(named.size(), 1u);  // the name wins over the list
    EXPECT_EQ(static_cast<UIImageView&>(*named[0]).image(), UIImage::imageNamed(QStringLiteral("bt_hf.png")));
    nav->popViewControllerAnimated(false);

    const QString url = QStringLiteral("http://pictures.example/one.png");
    // An empty list with imageURL still yields one page, titled "1/1".
    open(0, 1, {}, [&](ShowBigImageViewController& v) { v.imageURL = QUrl(url); });
    auto page = std::dynamic_pointer_cast<UIImageView>(viewer->scrollView()->subviews().at(0));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->image(), UIImage::imageNamed(QStringLiteral("icon.png")));  // while it loads
    EXPECT_EQ(shownTitle(*viewer), QStringLiteral("1/1"));
    // The fake source answers only now, so the placeholder above is what shows before this.
    source->respond(url, png(kColours[1]));
    driver.advance(1);
    EXPECT_EQ(centre(), kColours[1]);
}

TEST_F(ViewerFixture, TapsShowAndHideTheToolBar) {
    open(0, 2, colours(2), [](ShowBigImageViewController& v) {
        v.isToolBar = true;
        v.showRightItem = true;
    });
    // The bar exists from the start because isToolBar was set, but stays hidden until a tap.
    ASSERT_TRUE(viewer->toolBar());
    EXPECT_TRUE(viewer->toolBar()->isHidden());
    tapPicture();
    EXPECT_FALSE(viewer->toolBar()->isHidden());
    EXPECT_EQ(viewer->toolBar()->frame().size.height, ShowBigImageViewController::kToolBarHeight);
    EXPECT_EQ(viewer->toolBar()->frame().maxY(), viewer->view()->bounds().height());
    EXPECT_EQ(viewer->view()->subviews().back().get(), viewer->toolBar());
    const QImage shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("big-image/tool-bar.png"));
    // The half-dark bar over the red picture.
    const CGPoint inBar = viewer->toolBar()->convertPointToView(CGPoint(10, 22), nullptr);
    // Reads the pixel at twice the point coordinates; under the half-dark bar the red page's
    // channel is expected near 220 × 0.55 = 121, within 6.
    const QColor veiled = shot.pixelColor(int(inBar.x * 2), int(inBar.y * 2));
    EXPECT_NEAR(veiled.red(), 220 * 0.55, 6);
    tapPicture();
    EXPECT_TRUE(viewer->toolBar()->isHidden());

    // After a delete rebuilt the pages, one tap shows the bar again.
    tapPicture();
    // The bar is showing when the trash is tapped, and the rebuilt pages leave it hidden.
    tapTrash();
    EXPECT_TRUE(viewer->toolBar()->isHidden());
    tapPicture();
    EXPECT_FALSE(viewer->toolBar()->isHidden());
    // Coming back to the viewer hides it.
    nav->pushViewController(UIViewController::create(), false);
    nav->popViewControllerAnimated(false);
    driver.settle();
    EXPECT_TRUE(viewer->toolBar()->isHidden());
    tapPicture();
    EXPECT_FALSE(viewer->toolBar()->isHidden());
}

TEST_F(ViewerFixture, DeletingTellsTheDelegateAndKeepsAPictureOnView) {
    const CGFloat w = UIScreen::mainScreen().bounds().width();
    // Opens on the last of three pages so the deletion removes the page on view.
    open(2, 3, colours(3), [](ShowBigImageViewController& v) { v.showRightItem = true; });
    tapTrash();
    // Trace: index 2 goes to the delegate, three pictures become two, the current index falls from
    // 2 to 1, the title reads "2/2" and the offset moves back one width.
    EXPECT_EQ(recorder->removed, QList<qint64>{2});
    EXPECT_EQ(viewer->images().size(), 2);
    EXPECT_EQ(viewer->currentIndex(), 1);
    EXPECT_EQ(viewer->allCount(), 2);
    EXPECT_EQ(shownTitle(*viewer), QStringLiteral("2/2"));
    EXPECT_EQ(viewer->scrollView()->contentSize().width, 2 * w);
    EXPECT_EQ(viewer->scrollView()->subviews().size(), 2u);
    // The last page is gone, so the new last one is shown instead of nothing.
    EXPECT_EQ(viewer->scrollView()->contentOffset().x, w);
    EXPECT_EQ(centre(), kColours[1]);

    // Deleting the first page from the first page: the next slides in.
    viewer->scrollView()->setContentOffset(CGPoint(0, 0));
    viewer->scrollViewDidEndDecelerating(*viewer->scrollView());
    tapTrash();
    EXPECT_EQ(recorder->removed, (QList<qint64>{2, 0}));
    EXPECT_EQ(viewer->currentIndex(), 0);
    EXPECT_EQ(shownTitle(*viewer), QStringLiteral("1/1"));
    EXPECT_EQ(viewer->scrollView()->contentOffset().x, 0);
    EXPECT_EQ(centre(), kColours[1]);

    // Deletes the only remaining picture, leaving an empty list and a "0/0" title.
    tapTrash();
    EXPECT_TRUE(viewer->images().isEmpty());
    EXPECT_EQ(shownTitle(*viewer), QStringLiteral("0/0"));
    // With nothing left, deleting does nothing.
    tapTrash();
    EXPECT_EQ(recorder->removed.size(), 3);
    EXPECT_EQ(shownTitle(*viewer), QStringLiteral("0/0"));
}

TEST_F(ViewerFixture, MemoryWarningReleasesTheHiddenViewAndItComesBack) {
    const QString url = QStringLiteral("http://pictures.example/p1.png");
    source->setReply(url, png(kColours[4]));
    // Opens on the URL picture, index 1 of 2, so its image is loaded into the loader's cache.
    open(1, 2, QList<Picture>{Picture(UIImage(solid(kColours[0]), 1)), Picture(QUrl(url))});
    driver.advance(1);
    EXPECT_FALSE(ImageLoader::shared()->cachedImage(url).isNull());

    // On view, the warning keeps the view.
    driver.simulateMemoryWarning();
    EXPECT_TRUE(viewer->isViewLoaded());
    EXPECT_TRUE(ImageLoader::shared()->cachedImage(url).isNull());

    // Covered by another screen the viewer is off view, so this warning releases its view.
    nav->pushViewController(UIViewController::create(), false);
    driver.settle();
    driver.simulateMemoryWarning();
    EXPECT_FALSE(viewer->isViewLoaded());
    // Coming back reloads the view; the pages, the "2/2" title and the URL picture, fetched again
    // after the cache was emptied, are all restored.
    nav->popViewControllerAnimated(false);
    driver.advance(1);
    ASSERT_TRUE(viewer->isViewLoaded());
    EXPECT_EQ(viewer->scrollView()->subviews().size(), 2u);
    EXPECT_EQ(shownTitle(*viewer), QStringLiteral("2/2"));
    EXPECT_EQ(centre(), kColours[4]);
}

TEST_F(ViewerFixture, ToolBarButtonsAreInertPlaceholders) {
    open(1, 2, colours(2), [](ShowBigImageViewController& v) { v.isToolBar = true; });
    tapPicture();
    ASSERT_FALSE(viewer->toolBar()->isHidden());
    std::vector<UIButton*> buttons;
    for (const auto& sub : viewer->toolBar()->subviews())
        if (auto* b = dynamic_cast<UIButton*>(sub.get())) buttons.push_back(b);
    // The bar holds exactly three buttons, each aimed at the viewer.
    ASSERT_EQ(buttons.size(), 3u);
    const QString title = viewer->title();
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        // Each tap reaches the viewer yet changes neither the page, the title, the stack, the
        // bar's visibility nor the delegate.
        EXPECT_TRUE(buttons[i]->hasTarget(viewer.get()));
        driver.tapView(*buttons[i]);
        EXPECT_FALSE(viewer->toolBar()->isHidden());
        EXPECT_EQ(viewer->currentIndex(), 1);
        EXPECT_EQ(viewer->title(), title);
        EXPECT_EQ(nav->topViewController(), viewer);
        EXPECT_TRUE(recorder->removed.isEmpty());
    }
}
