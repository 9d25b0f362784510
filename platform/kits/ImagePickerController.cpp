/*
 * Presents a picker whose choices come from files in a folder or from the asset library's first
 * group, and reports one answer per presentation to a weakly held delegate. viewDidLoad builds a
 * title, a cancel button and a scroll grid, then fills the grid at once from candidates(), or
 * later through showLibrary when loadLibraryPhotos answers; both paths end in showTiles, whose
 * buttons call pick or pickAsset. pick, pickAsset and cancel all lead to answer(), which the
 * answered_ flag, reset in viewWillAppear, limits to one delegate call per appearance. A
 * process-wide script, set by the static calls, makes the next viewDidAppear answer by itself on a
 * later main-queue turn.
 */
#include "platform/kits/ImagePickerController.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/kits/ALAsset.h"
#include "platform/kits/ALAssetsGroup.h"
#include "platform/kits/ALAssetsLibrary.h"
#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/Sandbox.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

namespace {

// One pending scripted answer shared by every picker: active with no result means a cancel,
// inactive means the picker waits for taps.
struct Script {
    bool active = false;
    std::optional<ImagePickerResult> result;  // none: cancel
};

// A function-local static, built on first use, so the script exists before any picker is made and
// is shared by all of them.
Script& script() {
    static Script s;
    return s;
}

// Lower-case extensions only; candidates() lower-cases each file's suffix before comparing, so
// "IMG.JPG" still counts as a photo.
const QStringList photoSuffixes{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg")};
const QStringList videoSuffixes{QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("m4v")};

}  // namespace

// The constructor is private, so the shared_ptr is built from new here; make_shared could not
// reach it.
std::shared_ptr<ImagePickerController> ImagePickerController::create() {
    return std::shared_ptr<ImagePickerController>(new ImagePickerController());
}

// Each call replaces whatever was scripted before; only one answer is kept.
void ImagePickerController::scriptNextResult(const ImagePickerResult& result) {
    script() = {true, result};
}
void ImagePickerController::scriptNextCancel() {
    script() = {true, std::nullopt};
}
void ImagePickerController::clearScript() {
    script() = {};
}

// Read on each call, so a changed setting applies at the next listing; an empty setting means the
// Camera folder in the sandbox root.
QString ImagePickerController::folder() {
    const QString set = Settings::string(QStringLiteral("camera.folder"));
    return set.isEmpty() ? Sandbox::root() + QStringLiteral("/Camera") : set;
}

// QDir::Time sorts newest first and Reversed flips that, giving oldest first; subfolders and
// unreadable files are left out, and a missing folder yields an empty list.
QStringList ImagePickerController::candidates() const {
    const QStringList& suffixes = mediaType_ == ImagePickerMediaType::photo ? photoSuffixes : videoSuffixes;
    QFileInfoList files =
        QDir(folder()).entryInfoList(QDir::Files | QDir::Readable, QDir::Time | QDir::Reversed);
    QStringList out;
    for (const QFileInfo& f : files)
        if (suffixes.contains(f.suffix().toLower())) out << f.absoluteFilePath();
    return out;
}

// Only the first group the library reports is used, and null or non-photo assets are dropped. A
// refusal passes nullopt rather than an empty list, so callers can tell refusal from an empty
// library.
void ImagePickerController::loadLibraryPhotos(std::function<void(const LibraryPhotos& photos)> done) {
    ALAssetsLibrary::shared()->enumerateGroups(
        [done](const QList<std::shared_ptr<ALAssetsGroup>>& groups) {
            QList<std::shared_ptr<ALAsset>> photos;
            if (!groups.isEmpty())
                for (const auto& asset : groups.first()->assets())
                    if (asset && asset->type() == ALAssetType::photo) photos << asset;
            if (done) done(photos);
        },
        [done](const Error& error) {
            qCInfo(logKit) << "photo library refused:" << error.code;
            if (done) done(std::nullopt);
        });
}

void ImagePickerController::viewDidLoad() {
    auto root = view();
    root->setBackgroundColor(UIColor::blackColor());
    const CGFloat w = root->bounds().width();
    // Held weakly, so the buttons and the library callback do nothing once the picker is gone
    // instead of keeping it alive.
    std::weak_ptr<ImagePickerController> weak =
        std::static_pointer_cast<ImagePickerController>(sharedController());
    const bool library = sourceType_ == ImagePickerSourceType::photoLibrary;

    auto title = UILabel::create(CGRect(0, 20, w, 44));
    title->setText(library                                     ? QStringLiteral("相册")
                   : mediaType_ == ImagePickerMediaType::photo ? QStringLiteral("拍照")
                                                               : QStringLiteral("录像"));
    title->setTextColor(UIColor::whiteColor());
    title->setTextAlignment(NSTextAlignment::center);
    root->addSubview(title);
    auto cancelButton = UIButton::create(CGRect(5, 20, 60, 44));
    cancelButton->setTitle(QStringLiteral("取消"), UIControlState::normal);
    cancelButton->addAction(
        [weak](UIControl&) {
            if (auto s = weak.lock()) s->cancel();
        },
        UIControlEvent::touchUpInside);
    root->addSubview(cancelButton);

    // The grid fills the space under the title bar, which ends at y = 64, and stretches with the
    // root view.
    grid_ = UIScrollView::create(CGRect(0, 64, w, root->bounds().height() - 64));
    grid_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
    root->addSubview(grid_);

    // A library picker builds no file tiles; its grid is filled when loadLibraryPhotos answers,
    // and only if the picker still exists by then.
    if (library) {
        loadLibraryPhotos([weak](const LibraryPhotos& photos) {
            if (auto s = weak.lock()) s->showLibrary(photos);
        });
        return;
    }
    QList<Tile> tiles;
    // Photos are decoded now for the tile face; videos get a null picture, so showTiles shows the
    // file name instead. Each tap captures its own path.
    for (const QString& path : candidates()) {
        const bool photo = mediaType_ == ImagePickerMediaType::photo;
        tiles << Tile{QFileInfo(path).fileName(), photo ? UIImage::imageWithContentsOfFile(path) : UIImage(),
                      [path](ImagePickerController& picker) { picker.pick(path); }};
    }
    showTiles(tiles, mediaType_ == ImagePickerMediaType::photo ? QStringLiteral("没有可用的照片")
                                                               : QStringLiteral("没有可用的视频"));
}

void ImagePickerController::showLibrary(const LibraryPhotos& photos) {
    libraryPhotos_ = photos;
    // nullopt means the library refused access, which shows its own message rather than the
    // empty-library text.
    if (!photos) {
        showTiles({}, QStringLiteral("无法访问相册"));
        return;
    }
    QList<Tile> tiles;
    for (const auto& asset : *photos)
        tiles << Tile{asset->defaultRepresentation().filename(), asset->thumbnail(),
                      [asset](ImagePickerController& picker) { picker.pickAsset(asset); }};
    showTiles(tiles, QStringLiteral("相册里没有照片"));
}

void ImagePickerController::showTiles(const QList<Tile>& tiles, const QString& empty) {
    const CGFloat w = grid_->bounds().width();
    // With no tiles only the message label is added, and the grid's content size is left as it
    // was.
    if (tiles.isEmpty()) {
        auto label = UILabel::create(CGRect(0, 80, w, 24));
        label->setText(empty);
        label->setTextColor(UIColor::lightGrayColor());
        label->setTextAlignment(NSTextAlignment::center);
        grid_->addSubview(label);
        return;
    }
    std::weak_ptr<ImagePickerController> weak =
        std::static_pointer_cast<ImagePickerController>(sharedController());
    // Three columns with four 4-point gaps: at w = 320, side = (320 - 16) / 3 = 101.33.
    const CGFloat side = (w - 4 * 4) / 3;
    for (int i = 0; i < tiles.size(); ++i) {
        const Tile& tile = tiles[i];
        // Tile i sits in column i % 3 and row i / 3; at w = 320, tile 4 lands at x = y = 4 +
        // 105.33 = 109.33.
        auto b = UIButton::create(CGRect(4 + (side + 4) * (i % 3), 4 + (side + 4) * (i / 3), side, side));
        b->setBackgroundColor(UIColor::darkGrayColor());
        if (!tile.picture.isNull())
            b->setBackgroundImage(tile.picture, UIControlState::normal);
        else
            b->setTitle(tile.name, UIControlState::normal);
        b->setAccessibilityLabel(tile.name);
        b->addAction(
            [weak, tap = tile.tap](UIControl&) {
                if (auto s = weak.lock()) tap(*s);
            },
            UIControlEvent::touchUpInside);
        grid_->addSubview(b);
    }
    // (n + 2) / 3 rounds the row count up: 7 tiles give 3 rows, so at w = 320 the height is 4 +
    // 105.33 * 3 = 320.
    grid_->setContentSize(CGSize(w, 4 + (side + 4) * ((tiles.size() + 2) / 3)));
}

void ImagePickerController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    // Each appearance opens a new answer window, so a picker kept by its presenter can answer
    // again when it is shown anew.
    answered_ = false;
}

void ImagePickerController::viewDidAppear(bool) {
    // The script is copied and cleared before the answer is queued, so only this appearance
    // consumes it, even if another picker appears before the queued block runs.
    if (!script().active) return;
    const Script s = script();
    script() = {};
    std::weak_ptr<ImagePickerController> weak =
        std::static_pointer_cast<ImagePickerController>(sharedController());
    // Answered on a later main-queue turn rather than inside viewDidAppear, and dropped if the
    // picker has been released meanwhile.
    MainQueue::async([weak, s] {
        if (auto self = weak.lock()) self->answer(s.result);
    });
}

void ImagePickerController::pick(const QString& path) {
    ImagePickerResult r;
    r.mediaType = mediaType_;
    if (mediaType_ == ImagePickerMediaType::photo) {
        // A file that does not decode is logged and ignored, leaving the picker open and
        // unanswered.
        r.originalImage = UIImage::imageWithContentsOfFile(path);
        if (r.originalImage.isNull()) {
            qCWarning(logKit) << "camera stand-in: not a picture";
            return;
        }
        r.editedImage = r.originalImage;
    } else {
        // A recording is a file of its own, as a camera's would be.
        const QString target = Sandbox::cachesDir() + QStringLiteral("/capture-") +
                               QUuid::createUuid().toString(QUuid::Id128) + QLatin1Char('.') +
                               QFileInfo(path).suffix().toLower();
        // The result points at a copy with a random name in the caches folder, not at the picked
        // file; a failed copy or permission change removes any partial copy and leaves the picker
        // unanswered.
        if (!QFile::copy(path, target) || !atomic_file::makePrivate(target)) {
            QFile::remove(target);
            qCWarning(logKit) << "camera stand-in: the recording cannot be copied";
            return;
        }
        r.mediaURL = target;
    }
    answer(r);
}

void ImagePickerController::pickAsset(const std::shared_ptr<ALAsset>& asset) {
    // Null assets are ignored; an asset with no full-screen image is logged and leaves the picker
    // open. mediaType keeps its photo default.
    if (!asset) return;
    ImagePickerResult r;
    r.originalImage = asset->fullScreenImage();
    if (r.originalImage.isNull()) {
        qCWarning(logKit) << "photo picker: not a picture";
        return;
    }
    r.editedImage = r.originalImage;
    answer(r);
}

void ImagePickerController::cancel() {
    answer(std::nullopt);
}

void ImagePickerController::answer(const std::optional<ImagePickerResult>& result) {
    // Only the first answer after viewWillAppear reaches the delegate; later taps or a queued
    // scripted answer stop here.
    if (answered_) return;
    answered_ = true;
    // Keeps the picker alive while the delegate runs, since the delegate may dismiss and release
    // it.
    auto keep = sharedController();
    auto d = delegate_.lock();
    // With no delegate the answer still counts as given, so nothing more is delivered for this
    // appearance.
    if (!d) return;
    if (result)
        d->imagePickerDidFinishPicking(*this, *result);
    else
        d->imagePickerDidCancel(*this);
}
