/*
 * These tests drive the photo and video picker against a fake assets library under virtual time,
 * with a recorder standing in for the delegate. Each test fills the library, opens the picker in a
 * navigation controller through open(), and taps grid cells by library URL. It then checks the
 * done button title, the alerts, the delegate's single callback and the pushed or popped screens.
 * The camera's outcome is scripted on ImagePickerController before its tile is tapped, and
 * TearDown clears that script along with any alerts left on screen. Snapshots are saved for
 * viewing, and a few pixels are sampled to check the tiles' looks.
 */
#include "ask/AssetModel.h"
#include "ask/PhotoAndVideoBrowserViewController.h"
#include "ask/PhotoAndVideoBrowserViewControllerDelegate.h"
#include "ask/cells/AssetCollectionViewCell.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/ALAsset.h"
#include "platform/kits/FakeAssetsLibrary.h"
#include "platform/kits/PhotoBrowser.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/bases/BaseNavigationController.h"
#include "tests/support/PngBytes.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

namespace {

QByteArray pickerPng(const QColor& colour, qint64 padTo = 0) {
    QByteArray bytes = solidPng(QSize(40, 30), colour);
    // When padTo is larger than the encoded PNG, zero bytes are appended up to exactly that byte
    // count, which lets the size-limit test hit a limit to the byte. A padTo of zero or less
    // leaves the PNG unchanged.
    if (padTo > bytes.size()) bytes.append(QByteArray(padTo - bytes.size(), '\0'));
    return bytes;
}

struct PickerResultRecorder : PhotoAndVideoBrowserViewControllerDelegate {
    int calls = 0;
    QList<std::shared_ptr<ALAsset>> assets;
    void photoAndVideoBrowserViewControllerSelectedComplete(
        const QList<std::shared_ptr<ALAsset>>& a) override {
        // Counts the calls and keeps only the latest list, so tests can check both that the
        // delegate fired exactly once and what it received.
        ++calls;
        assets = a;
    }
};

struct PickerFixture : ::testing::Test {
    TestSandbox sandbox;
    VirtualTime time;
    std::shared_ptr<FakeAssetsLibrary> library = std::make_shared<FakeAssetsLibrary>();
    std::shared_ptr<PickerResultRecorder> recorder = std::make_shared<PickerResultRecorder>();
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<BaseNavigationController> nav;
    std::shared_ptr<PhotoAndVideoBrowserViewController> picker;
    QStringList photos, videos;

    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        ALAssetsLibrary::setShared(library);
        ImagePickerController::clearScript();
    }
    void TearDown() override {
        // Alerts still open at the end are dismissed without animation, and the root is detached.
        // The ALAssetsLibrary and the camera script are cleared so the next test starts with
        // neither.
        for (const auto& alert : UIAlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        if (window) window->setRootViewController(nullptr);
        ALAssetsLibrary::setShared(nullptr);
        ImagePickerController::clearScript();
    }
    void addLibrary() {
        // The library gets three PNG photos in three groups, one video and one text file. The URLs
        // are kept so tests tap by asset rather than by grid position.
        photos << library->addAsset("Camera Roll", "IMG_0001.PNG", pickerPng(QColor(200, 60, 60)));
        photos << library->addAsset("Camera Roll", "IMG_0002.PNG", pickerPng(QColor(60, 160, 60)));
        videos << library->addAsset("Videos", "MOV_0003.MOV", QByteArray(4096, 'v'));
        photos << library->addAsset("Favourites", "IMG_0004.PNG", pickerPng(QColor(60, 60, 200)));
        library->addAsset("Docs", "readme.txt", "not a picture");
    }
    // As the second asking step opens it, unless the test changes the settings.
    void open(const std::function<void(PhotoAndVideoBrowserViewController&)>& configure = {}) {
        picker = PhotoAndVideoBrowserViewController::create();
        // By default the picker is limited to one photo with the limit switch on. Configure runs
        // after these defaults, so a test's settings replace them.
        picker->isPhotoLimitedMaxSelectedCount = true;
        picker->maxPhotoSelectedLimitedCount = 1;
        picker->setDelegate(recorder);
        if (configure) configure(*picker);
        // The window and navigation controller are made only on the first call. Later calls in the
        // same test push the new picker onto the same stack, so a test that opens twice must pop
        // the first one itself.
        if (!window) {
            nav = BaseNavigationController::create(UIViewController::create());
            window = UIWindow::create();
            window->setRootViewController(nav);
            window->makeKeyAndVisible();
        }
        nav->pushViewController(picker, false);
        UIDriver().settle();
    }
    // Grid position of a library URL (item 0 is the camera).
    qint64 itemOf(const QString& url) const {
        for (qsizetype i = 0; i < picker->allAssets().size(); ++i)
            if (picker->allAssets().at(i)->asset->url() == url) return i + 1;
        // Returns -1 when the URL is not in the grid. tapItem then finds no cell and fails its
        // ASSERT.
        return -1;
    }
    void tapItem(qint64 item) {
        // The grid is scrolled first so the cell exists, because cellForItemAtIndexPath gives no
        // cell for items off screen.
        picker->collectionView()->scrollToItemAtIndexPath(IndexPath::forItem(item, 0), 0, false);
        auto cell = picker->collectionView()->cellForItemAtIndexPath(IndexPath::forItem(item, 0));
        ASSERT_NE(cell, nullptr) << item;
        UIDriver().tapView(*cell);
    }
    QString doneTitle() const { return picker->rightBarButton()->currentTitle(); }
    // The message of the alert on screen, which is then closed with "确定".
    QString takeAlert() {
        const auto alerts = UIAlertView::visibleAlerts();
        if (alerts.empty()) return {};
        // Title, message and first button are joined with slashes, so a test compares a whole
        // alert in one string. An empty result means no alert was up.
        const QString text = alerts.back()->title() + "/" + alerts.back()->message() + "/" +
                             alerts.back()->buttonTitleAtIndex(0);
        EXPECT_TRUE(UIDriver().tap(QStringLiteral("确定")));
        return text;
    }
};

}  // namespace

TEST_F(PickerFixture, OpenedForOnePhotoChoosesOneAndRefusesMore) {
    addLibrary();
    open();
    EXPECT_NE(UIDriver().findView(QStringLiteral("图片")), nullptr);
    // Every photo and video once, the text file skipped, the camera first.
    EXPECT_EQ(picker->allAssets().size(), 4);
    // There are four assets and five grid items: the camera tile plus the three photos and one
    // video, with the text file left out.
    EXPECT_EQ(picker->collectionView()->numberOfItemsInSection(0), 5);
    EXPECT_EQ(doneTitle(), QStringLiteral("完成"));

    tapItem(itemOf(photos[0]));
    EXPECT_EQ(doneTitle(), QStringLiteral("完成(1)"));
    EXPECT_TRUE(takeAlert().isEmpty());

    const struct {
        QString url;
        const char* alert;
    } refusals[] = {{photos[1], "温馨提示/图片已达上限/确定"}, {videos[0], "温馨提示/视频只能选取1个/确定"}};
    for (const auto& r : refusals) {
        tapItem(itemOf(r.url));
        // Each refusal leaves the count at one and the tapped asset unselected. The video is
        // refused too, with its own message, at a photo limit of one.
        EXPECT_EQ(takeAlert(), QString::fromUtf8(r.alert));
        EXPECT_EQ(doneTitle(), QStringLiteral("完成(1)"));
        EXPECT_FALSE(picker->allAssets().at(itemOf(r.url) - 1)->selected);
    }

    // Unchoosing gives the plain title back; choosing again and confirming hands it over.
    tapItem(itemOf(photos[0]));
    EXPECT_EQ(doneTitle(), QStringLiteral("完成"));
    tapItem(itemOf(photos[2]));
    UIDriver().tapView(*picker->rightBarButton());
    UIDriver().advance(1);
    ASSERT_EQ(recorder->calls, 1);
    ASSERT_EQ(recorder->assets.size(), 1);
    EXPECT_EQ(recorder->assets[0]->url(), photos[2]);
    // Confirming hands over only the second choice, photos[2], and pops the picker.
    EXPECT_NE(nav->topViewController(), picker);
}

TEST_F(PickerFixture, SizeLimitsAreTestedBeforeTheCountAndAllowTheExactSize) {
    const struct {
        qint64 limit;
        qint64 size;
        const char* alert;  // empty: chosen
    } cases[] = {
        {2097152, 2097152, ""},
        {2097152, 2097153, "温馨提示/图片不能超过2M/确定"},
        {1572864, 1572865, "温馨提示/图片不能超过1M/确定"},
    };
    for (const auto& c : cases) {
        // Each round adds another big asset to the same library, so the earlier ones are still in
        // the grid. itemOf finds this round's one by its URL.
        const QString url = library->addAsset("Big", "IMG_BIG.PNG", pickerPng(Qt::gray, c.size));
        open([&](PhotoAndVideoBrowserViewController& p) {
            p.isSinglePhotoLimitedMaxSize = true;
            p.maxSinglePhotoSize = c.limit;
            // Where the size refuses, the count would too: the size speaks first.
            p.maxPhotoSelectedLimitedCount = QString::fromUtf8(c.alert).isEmpty() ? 1 : 0;
        });
        tapItem(itemOf(url));
        EXPECT_EQ(takeAlert(), QString::fromUtf8(c.alert)) << c.size;
        EXPECT_EQ(doneTitle(),
                  QString::fromUtf8(c.alert).isEmpty() ? QStringLiteral("完成(1)") : QStringLiteral("完成"));
        // The picker is popped after each case so the next open pushes onto the same root.
        nav->popViewControllerAnimated(false);
        UIDriver().settle();
    }
}

TEST_F(PickerFixture, EmptyConfirmationAndEmptyPreview) {
    addLibrary();
    open();
    UIDriver().tapView(*picker->previewButton());
    // With nothing chosen, preview opens no browser, while confirming still calls the delegate
    // once with an empty list and pops back to the root.
    EXPECT_TRUE(PhotoBrowser::visibleBrowsers().empty());
    UIDriver().tapView(*picker->rightBarButton());
    UIDriver().advance(1);
    EXPECT_EQ(recorder->calls, 1);
    EXPECT_TRUE(recorder->assets.isEmpty());
    EXPECT_EQ(nav->topViewController(), nav->viewControllers().front());
}

TEST_F(PickerFixture, PreviewShowsTheChosenThumbnailsInGridOrder) {
    addLibrary();
    open([](PhotoAndVideoBrowserViewController& p) { p.maxPhotoSelectedLimitedCount = 3; });
    // photos[2] is chosen before photos[0], so the browser's two pages and its start at index 0
    // show it follows the grid, not the order of taps.
    tapItem(itemOf(photos[2]));
    tapItem(itemOf(photos[0]));
    UIDriver().tapView(*picker->previewButton());
    UIDriver().advance(1);
    const auto browsers = PhotoBrowser::visibleBrowsers();
    ASSERT_EQ(browsers.size(), 1u);
    EXPECT_EQ(browsers.front()->pageCount(), 2);
    EXPECT_EQ(browsers.front()->currentIndex(), 0);
    EXPECT_EQ(browsers.front()->displayType(), 3);
    browsers.front()->dismiss();
    UIDriver().advance(1);
}

TEST_F(PickerFixture, PresetsAreShownChosenAndRefusedAccessLeavesTheCamera) {
    addLibrary();
    std::shared_ptr<ALAsset> preset;
    library->assetForURL(photos[1], [&](const std::shared_ptr<ALAsset>& a) { preset = a; }, {});
    // assetForURL answers through virtual time, so the run is needed before preset is filled and
    // handed to the picker.
    VirtualTime::runUntilIdle();
    open([&](PhotoAndVideoBrowserViewController& p) { p.seltectedAssets = {preset}; });
    EXPECT_TRUE(picker->allAssets().at(itemOf(photos[1]) - 1)->selected);
    EXPECT_EQ(doneTitle(), QStringLiteral("完成(1)"));
    nav->popViewControllerAnimated(false);

    library->setDenied(true);
    open();
    // With access denied the picker lists no assets, and the grid keeps only the camera tile.
    EXPECT_TRUE(picker->allAssets().isEmpty());
    EXPECT_EQ(picker->collectionView()->numberOfItemsInSection(0), 1);
}

TEST_F(PickerFixture, CameraPhotoIsWrittenOnceUprightAndHandedBackWithTheChoice) {
    addLibrary();
    open([](PhotoAndVideoBrowserViewController& p) { p.maxPhotoSelectedLimitedCount = 2; });
    tapItem(itemOf(photos[0]));
    QImage shot(60, 40, QImage::Format_RGB32);
    shot.fill(QColor(250, 200, 0));
    ImagePickerResult result;
    // The shot is given as both the original and the edited image at scale 2.
    result.originalImage = result.editedImage = UIImage(shot, 2);
    ImagePickerController::scriptNextResult(result);
    tapItem(0);
    // Two seconds of virtual time let the camera screen close, the album write finish and the
    // delegate be called.
    UIDriver().advance(2);
    ASSERT_EQ(library->writtenOrientations.size(), 1);
    EXPECT_EQ(library->writtenOrientations[0], ALAssetOrientation::up);
    ASSERT_EQ(recorder->calls, 1);
    ASSERT_EQ(recorder->assets.size(), 2);
    // The earlier choice comes first and the new camera photo second. The picker is then popped to
    // the root without a tap on the done button.
    EXPECT_EQ(recorder->assets[0]->url(), photos[0]);
    EXPECT_EQ(recorder->assets[1]->type(), ALAssetType::photo);
    EXPECT_EQ(nav->topViewController(), nav->viewControllers().front());
}

TEST_F(PickerFixture, CameraCancelErrorAndLimits) {
    addLibrary();
    open();
    const qint64 before = picker->collectionView()->numberOfItemsInSection(0);
    ImagePickerController::scriptNextCancel();
    tapItem(0);
    UIDriver().advance(2);
    // A cancelled shot leaves nothing presented and the grid size unchanged.
    EXPECT_EQ(picker->presentedViewController(), nullptr);
    EXPECT_EQ(nav->topViewController(), picker);
    EXPECT_EQ(picker->collectionView()->numberOfItemsInSection(0), before);

    // A failed album write keeps the picker open and tells nobody.
    library->setWriteError(Error("ALAssetsLibraryErrorDomain", -3301, "full"));
    ImagePickerResult result;
    result.editedImage = UIImage(QImage(10, 10, QImage::Format_RGB32), 1);
    ImagePickerController::scriptNextResult(result);
    tapItem(0);
    UIDriver().advance(2);
    // The write error is set on the library before the result is scripted, so the camera's photo
    // fails to save and the delegate is never called.
    EXPECT_EQ(recorder->calls, 0);
    EXPECT_EQ(nav->topViewController(), picker);

    // At the photo limit the camera is refused; without the switch it does nothing.
    tapItem(itemOf(photos[0]));
    tapItem(0);
    EXPECT_EQ(takeAlert(), QStringLiteral("温馨提示/图片已达上限/确定"));
    // The switch is turned off on the open picker, with no reopen, so the camera tile reads it on
    // each tap.
    picker->isPhotoLimitedMaxSelectedCount = false;
    tapItem(0);
    EXPECT_TRUE(takeAlert().isEmpty());
    EXPECT_EQ(picker->presentedViewController(), nullptr);
}

TEST_F(PickerFixture, RendersTheGridWithCameraVideoAndChosenTiles) {
    addLibrary();
    open([](PhotoAndVideoBrowserViewController& p) {
        p.maxPhotoSelectedLimitedCount = 2;
        p.maxVedioSelectedLimitedCount = 1;
    });
    tapItem(itemOf(photos[0]));
    tapItem(itemOf(videos[0]));
    EXPECT_EQ(doneTitle(), QStringLiteral("完成(2)"));
    const QImage shot = UIDriver().screenshot();
    saveTestImage(shot, QStringLiteral("album-picker-grid.png"));

    auto* grid = picker->collectionView();
    // The cell rect is converted to window coordinates (a null target view) and scaled by the
    // screenshot's pixel ratio. Fractions of the cell pick the sample point, so 0.2 and 0.8 fall
    // in the lower-left part of the tile.
    const auto pixelAt = [&](qint64 item, CGFloat fx, CGFloat fy) {
        auto cell = grid->cellForItemAtIndexPath(IndexPath::forItem(item, 0));
        const CGRect r = cell->convertRectToView(cell->bounds(), nullptr);
        const qreal s = shot.devicePixelRatio();
        return shot.pixelColor(int((r.origin.x + r.size.width * fx) * s),
                               int((r.origin.y + r.size.height * fy) * s));
    };
    // The camera tile's dark grey, a chosen red photo veiled, an unchosen green one bright.
    EXPECT_EQ(pixelAt(0, 0.1, 0.1), QColor(23, 24, 24));
    // The chosen photo was drawn at red 200, so a red below 120 shows the selection veil darkens
    // it. The unchosen green tile keeps green above 140.
    EXPECT_LT(pixelAt(itemOf(photos[0]), 0.2, 0.8).red(), 120);
    EXPECT_GT(pixelAt(itemOf(photos[1]), 0.2, 0.8).green(), 140);

    tapItem(itemOf(photos[1]));
    // photos[1] is accepted as the second photo at a limit of two, and photos[2] is refused. The
    // screenshot is taken while that alert is still up.
    tapItem(itemOf(photos[2]));
    saveTestImage(UIDriver().screenshot(), QStringLiteral("album-picker-alert.png"));
    EXPECT_EQ(takeAlert(), QStringLiteral("温馨提示/图片已达上限/确定"));
}
