/*
 * Runs a minimal capture screen: viewDidLoad puts a picture view over a button band, the button
 * lazily makes and presents an image picker, and the picker's delegate callbacks hand the photo or
 * video to the album writer. The writer's completion passes the saved asset to the matching
 * creator block and, for photos, shows it in the picture view. isVideo must be set before the
 * first tap, because the picker's media type is fixed when it is made.
 */
#include "ask/earlier/CameraViewController.h"

#include "ask/CameraAlbumWriter.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ALAsset.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "widgets/Palette.h"

std::shared_ptr<CameraViewController> CameraViewController::create() {
    return std::shared_ptr<CameraViewController>(new CameraViewController());
}

std::shared_ptr<CameraViewController> CameraViewController::initWithType(quint64 type,
                                                                         SaveBlock savePhotoBlock,
                                                                         SaveBlock saveVideoBlock) {
    auto screen = create();
    screen->savePhotoBlock = std::move(savePhotoBlock);
    screen->saveVideoBlock = std::move(saveVideoBlock);
    // Only 2 and 1 are tested; any other type leaves isVideo at its default of 0, so the screen
    // takes photos.
    if (type == 2)
        screen->isVideo = 1;
    else if (type == 1)
        screen->isVideo = 0;
    return screen;
}

CameraViewController::CameraViewController() = default;
CameraViewController::~CameraViewController() = default;

void CameraViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    auto root = view();
    const CGFloat w = root->bounds().width();
    // The picture fills everything above the 50-point band; in a 600-point view it is 550 high,
    // and the 40-point button at 550 leaves a 10-point strip at the bottom.
    photo_ = UIImageView::create(CGRect(0, 0, w, root->bounds().height() - kButtonBandHeight));
    photo_->setBackgroundColor(palette::faint());
    // A shot is shown whole, not stretched to the band's shape.
    photo_->setContentMode(UIViewContentMode::scaleAspectFit);
    photo_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
    root->addSubview(photo_);

    // Under the photo at the foot of the view, which is the screen's foot
    // when shown full screen and stays reachable under a navigation bar.
    takeClick_ = UIButton::create(CGRect(0, root->bounds().height() - kButtonBandHeight, w, 40));
    takeClick_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth |
                                    UIViewAutoresizing::flexibleTopMargin);
    takeClick_->setBackgroundColor(palette::warning());
    takeClick_->setAccessibilityLabel(QStringLiteral("拍摄"));
    takeClick_->addAction(
        weakGuard(self(), [this](UIControl& sender) { takeClick(static_cast<UIButton&>(sender)); }),
        UIControlEvent::touchUpInside);
    root->addSubview(takeClick_);
}

void CameraViewController::takeClick(UIButton&) {
    // The picker is made once and then reused, so its media type and delegate are those set at the
    // first tap.
    if (!imagePicker_) {
        imagePicker_ = ImagePickerController::create();
        imagePicker_->setAllowsEditing(true);
        imagePicker_->setMediaType(isVideo == 1 ? ImagePickerMediaType::video : ImagePickerMediaType::photo);
        imagePicker_->setDelegate(self());
    }
    // Without this check a second tap while the picker is up would present it twice.
    if (imagePicker_->presentingViewController()) return;  // already open
    present(imagePicker_, true);
}

void CameraViewController::imagePickerDidFinishPicking(ImagePickerController& picker,
                                                       const ImagePickerResult& result) {
    if (result.mediaType == ImagePickerMediaType::video) {
        qCDebug(logUi) << "video...";
        writeVideoAtPathToSavedPhotosAlbum(result.mediaURL);
    } else {
        // Editing is on, so the edited picture is the one kept.
        writeImageToSavedPhotosAlbum(picker.allowsEditing() && !result.editedImage.isNull()
                                         ? result.editedImage
                                         : result.originalImage);
    }
    // The picker closes right away; saving completes later in the writer's callback.
    picker.dismiss(true);
}

void CameraViewController::imagePickerDidCancel(ImagePickerController& picker) {
    picker.dismiss(true);
    qCDebug(logUi).noquote() << QStringLiteral("取消完成");
}

void CameraViewController::writeImageToSavedPhotosAlbum(const UIImage& image) {
    // The library's answers hold the screen until they have run.
    auto me = self();
    CameraAlbumWriter::savePhoto(image, [me](const std::shared_ptr<ALAsset>& asset) {
        if (me->savePhotoBlock) me->savePhotoBlock(asset);
        if (me->photo_) me->photo_->setImage(asset->fullScreenImage());
    });
}

void CameraViewController::writeVideoAtPathToSavedPhotosAlbum(const QString& path) {
    auto me = self();
    CameraAlbumWriter::saveVideo(path, [me](const std::shared_ptr<ALAsset>& asset) {
        if (me->saveVideoBlock) me->saveVideoBlock(asset);
    });
}
