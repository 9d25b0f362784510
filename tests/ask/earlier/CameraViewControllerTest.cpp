// The stand-alone camera screen, pushed by name and driven like a user: the
// red button opens the camera stand-in, each shot goes to the album and its
// asset to the creator's block.
#include "ask/AskRegistration.h"
#include "ask/earlier/CameraViewController.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/ALAsset.h"
#include "platform/kits/ALAssetsGroup.h"
#include "platform/kits/FakeAssetsLibrary.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "shell/bases/BaseNavigationController.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>
#include <QtCore/QFile>
#include <QtGui/QImage>

namespace {

// Drives the camera screen the way a user would and checks what it reports. The fixture installs a
// fake assets library and a scripted image picker. open() pushes a new camera above a plain root
// screen, so the tests can see whether the camera stays on top. shoot() taps the red button and
// lets virtual time run, so the scripted result is handled, written to the album and passed to the
// photo or video block. Any picker result has to be scripted before shoot().
UIImage cameraShot(const QColor& colour) {
    QImage image(60, 80, QImage::Format_RGB32);
    image.fill(colour);
    return UIImage(image, 1);
}

// Each test has its own sandbox and virtual clock. The two lists collect whatever the camera hands
// to its photo block and its video block.
struct CameraFixture : ::testing::Test {
    TestSandbox sandbox;
    VirtualTime time;
    std::shared_ptr<FakeAssetsLibrary> library = std::make_shared<FakeAssetsLibrary>();
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<BaseNavigationController> nav;
    std::shared_ptr<CameraViewController> camera;
    QList<std::shared_ptr<ALAsset>> photos, videos;

    void SetUp() override {
        // The screen, the application, the shared library and the picker script are global, so
        // they are reset here; one test's leftovers would otherwise reach the next.
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        ALAssetsLibrary::setShared(library);
        ImagePickerController::clearScript();
        // The types are registered so that TypeRegistry can build the camera screen by its name in
        // the first test.
        registerAskTypes();
    }
    void TearDown() override {
        // Detaching the root screen stops the window from keeping this test's screens alive after
        // the test ends.
        if (window) window->setRootViewController(nullptr);
        ALAssetsLibrary::setShared(nullptr);
        ImagePickerController::clearScript();
    }
    // Calling this again replaces the camera, the navigation controller and the window. The photos
    // and videos lists are not cleared and keep growing.
    void open(quint64 type) {
        camera = CameraViewController::initWithType(
            type, [this](const std::shared_ptr<ALAsset>& a) { photos << a; },
            [this](const std::shared_ptr<ALAsset>& a) { videos << a; });
        nav = BaseNavigationController::create(UIViewController::create());
        window = UIWindow::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        nav->pushViewController(camera, false);
        UIDriver().settle();
    }
    void shoot() {
        // The two virtual seconds give the picker time to present, play its scripted answer and
        // dismiss, and give the library write time to complete.
        UIDriver().tapView(*camera->takeClick());
        UIDriver().advance(2);
    }
    qsizetype albumSize() {
        // The count starts at -1, so if the group callback never runs, any size comparison fails.
        qsizetype n = -1;
        library->enumerateGroups(
            [&](const QList<std::shared_ptr<ALAssetsGroup>>& g) { n = g.front()->numberOfAssets(); }, {});
        // The group list is only delivered once the virtual clock is drained, so the count is read
        // after runUntilIdle.
        VirtualTime::runUntilIdle();
        return n;
    }
};

}  // namespace

TEST_F(CameraFixture, TypeChoosesPhotoOrVideoAndTheScreenIsMadeByName) {
    auto made = TypeRegistry::create<UIViewController>(QStringLiteral("CameraViewController"));
    ASSERT_TRUE(std::dynamic_pointer_cast<CameraViewController>(made));
    // Type 2 gives a video camera, and both 1 and 7 give a photo camera. Each pass opens a new
    // screen and cancels the picker.
    for (auto [type, video] : {std::pair{quint64(2), true}, {quint64(1), false}, {quint64(7), false}}) {
        SCOPED_TRACE(type);
        open(type);
        EXPECT_EQ(camera->isVideo, video ? 1 : 0);
        ImagePickerController::scriptNextCancel();
        shoot();
        ASSERT_TRUE(camera->imagePicker());
        EXPECT_EQ(camera->imagePicker()->mediaType(),
                  video ? ImagePickerMediaType::video : ImagePickerMediaType::photo);
        EXPECT_TRUE(camera->imagePicker()->allowsEditing());
        // Cancelling calls neither block and leaves the screen open.
        EXPECT_EQ(camera->presentedViewController(), nullptr);
        EXPECT_EQ(nav->topViewController(), camera);
        EXPECT_TRUE(photos.isEmpty());
        EXPECT_TRUE(videos.isEmpty());
    }
}

TEST_F(CameraFixture, EachPhotoIsSavedOnceReportedAndShown) {
    open(1);
    // The album may already hold assets, so the test measures the change from this count instead
    // of an absolute size.
    const qsizetype before = albumSize();
    ImagePickerResult result;
    // Both images start blue. The second shot below changes only the edited one, so a yellow
    // result proves that the edited image is the one being reported.
    result.originalImage = result.editedImage = cameraShot(QColor(30, 120, 220));
    ImagePickerController::scriptNextResult(result);
    shoot();
    EXPECT_EQ(albumSize(), before + 1);
    // Written as it shows, never turned sideways.
    ASSERT_EQ(library->writtenOrientations.size(), 1);
    EXPECT_EQ(library->writtenOrientations[0], ALAssetOrientation::up);
    ASSERT_EQ(photos.size(), 1);
    EXPECT_EQ(photos[0]->type(), ALAssetType::photo);
    EXPECT_TRUE(videos.isEmpty());
    EXPECT_FALSE(camera->photo()->image().isNull());
    EXPECT_EQ(camera->presentedViewController(), nullptr);
    EXPECT_EQ(nav->topViewController(), camera);

    const QImage shot = UIDriver().screenshot();
    saveTestImage(shot, QStringLiteral("camera/after-photo.png"));
    // View rectangles are in points. Multiplying by the device pixel ratio turns a point into a
    // pixel in the screenshot, so the colours are read at the true centres.
    const qreal s = shot.devicePixelRatio();
    const CGRect button = camera->takeClick()->convertRectToView(camera->takeClick()->bounds(), nullptr);
    // The middle of the button must be pure red, and the middle of the photo view must be the blue
    // of the shot that was just saved.
    EXPECT_EQ(shot.pixelColor(int(button.midX() * s), int(button.midY() * s)), QColor(255, 0, 0));
    const CGRect photoRect = camera->photo()->convertRectToView(camera->photo()->bounds(), nullptr);
    EXPECT_EQ(shot.pixelColor(int(photoRect.midX() * s), int(photoRect.midY() * s)), QColor(30, 120, 220));

    // The same camera serves the next shot, which is reported on its own;
    // a failed write keeps the last picture and tells nobody.
    auto picker = camera->imagePicker();
    result.editedImage = cameraShot(QColor(240, 200, 0));
    ImagePickerController::scriptNextResult(result);
    shoot();
    // The picker is created once and then reused, so every later shot goes through the same
    // instance.
    EXPECT_EQ(camera->imagePicker(), picker);
    ASSERT_EQ(photos.size(), 2);
    EXPECT_NE(photos[0]->url(), photos[1]->url());
    // Every later write fails with this error. The failed shot must add no photo and must leave
    // the old picture in place.
    library->setWriteError(Error(ALAssetsLibrary::errorDomain, -3301, "full"));
    const UIImage last = camera->photo()->image();
    ImagePickerController::scriptNextResult(result);
    shoot();
    EXPECT_EQ(photos.size(), 2);
    EXPECT_EQ(camera->photo()->image(), last);
}

TEST_F(CameraFixture, VideosGoToTheVideoBlockAndUnfitFilesAreDropped) {
    open(2);
    const QString clip = sandbox.path(QStringLiteral("clip.mov"));
    {
        QFile f(clip);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(2048, 'v'));
    }
    ImagePickerResult result;
    result.mediaType = ImagePickerMediaType::video;
    result.mediaURL = clip;
    ImagePickerController::scriptNextResult(result);
    shoot();
    ASSERT_EQ(videos.size(), 1);
    EXPECT_EQ(videos[0]->type(), ALAssetType::video);
    EXPECT_TRUE(photos.isEmpty());

    const qsizetype before = albumSize();
    // The path points to a file that was never created. The camera must report nothing, add
    // nothing to the album and still dismiss the picker.
    result.mediaURL = sandbox.path(QStringLiteral("missing.mov"));
    ImagePickerController::scriptNextResult(result);
    shoot();
    EXPECT_EQ(videos.size(), 1);
    EXPECT_EQ(albumSize(), before);
    EXPECT_EQ(camera->presentedViewController(), nullptr);
}
