/*
 * Lets the user pick photos and videos from the device library in a three-column grid whose first
 * cell opens the camera. The grid, the done button and the preview bar are built on first
 * appearance. The library is then read group by group into allAssets_, dropping duplicates across
 * albums and marking assets already in seltectedAssets. Taps move assets in and out of two
 * temporary lists, one per type, after checking size and count limits. The done button, or a
 * camera photo or video once saved, hands the result to the delegate once and pops the screen.
 */
#include "ask/PhotoAndVideoBrowserViewController.h"

#include "ask/AssetModel.h"
#include "ask/CameraAlbumWriter.h"
#include "ask/PhotoAndVideoBrowserViewControllerDelegate.h"
#include "ask/cells/AssetCollectionViewCell.h"
#include "ask/cells/OptionCollectionViewCell.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ALAsset.h"
#include "platform/kits/ALAssetsGroup.h"
#include "platform/kits/ALAssetsLibrary.h"
#include "platform/kits/PhotoBrowser.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewLeftAlignedLayout.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"

#include <QtCore/QSet>

namespace {
// Gap between items, between rows, and above the first row.
constexpr CGFloat kPickerSpacing = 2.5;
constexpr CGFloat kPickerFooterHeight = 44;
constexpr CGFloat kPickerBarHeight = 34;
}  // namespace

std::shared_ptr<PhotoAndVideoBrowserViewController> PhotoAndVideoBrowserViewController::create() {
    return std::shared_ptr<PhotoAndVideoBrowserViewController>(new PhotoAndVideoBrowserViewController());
}

PhotoAndVideoBrowserViewController::PhotoAndVideoBrowserViewController() = default;
PhotoAndVideoBrowserViewController::~PhotoAndVideoBrowserViewController() = default;

QString PhotoAndVideoBrowserViewController::assetCellIdentifier() {
    return QStringLiteral("AssetsViewCellIdentifier");
}
QString PhotoAndVideoBrowserViewController::optionCellIdentifier() {
    return QStringLiteral("kOptionViewCellIdentifier");
}

void PhotoAndVideoBrowserViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("图片"));
}

void PhotoAndVideoBrowserViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Sizes are taken from the view's bounds at first appearance; built_ keeps later appearances
    // from building a second grid and bar.
    if (built_) return;
    built_ = true;
    buildOnce();
}

void PhotoAndVideoBrowserViewController::buildOnce() {
    auto me = self();
    rightBarButton_ = UIButton::create(CGRect(0, 0, 70, 40));
    rightBarButton_->setTitle(QStringLiteral("完成"), UIControlState::normal);
    rightBarButton_->titleLabel()->setFont(textfont::footnote());
    rightBarButton_->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::right);
    rightBarButton_->addTarget(me, &PhotoAndVideoBrowserViewController::rightBarButtonItemClick,
                               UIControlEvent::touchUpInside);
    navigationItem()->setRightBarButtonItem(UIBarButtonItem::createWithCustomView(rightBarButton_));

    const CGRect bounds = view()->bounds();
    // Packed from the left, so a short last row does not spread apart.
    auto layout = UICollectionViewLeftAlignedLayout::create();
    // Three items per row: subtracting 5 leaves room for the two 2.5-point gaps. For example, a
    // 320-point width gives items of (320 - 5) / 3 = 105 points.
    const CGFloat side = (bounds.size.width - 5) / 3;
    layout->setItemSize(CGSize(side, side));
    layout->setMinimumInteritemSpacing(kPickerSpacing);
    layout->setMinimumLineSpacing(kPickerSpacing);
    layout->setSectionInset(UIEdgeInsets(kPickerSpacing, 0, 0, 0));
    layout->setFooterReferenceSize(CGSize(bounds.size.width, kPickerFooterHeight));
    collectionView_ = UICollectionView::create(bounds, layout);
    collectionView_->setBackgroundColor(palette::darkInk());
    collectionView_->setDataSource(me);
    collectionView_->setCollectionDelegate(me);
    collectionView_->registerCellClass<AssetCollectionViewCell>(assetCellIdentifier());
    collectionView_->registerCellClass<OptionCollectionViewCell>(optionCellIdentifier());
    view()->addSubview(collectionView_);

    // The bar covers the bottom 34 points of the view and is added after the collection view, so
    // it sits on top of the grid, which still spans the full bounds.
    bottomBar_ =
        UIView::create(CGRect(0, bounds.size.height - kPickerBarHeight, bounds.size.width, kPickerBarHeight));
    bottomBar_->setBackgroundColor(palette::pickerBar());
    previewButton_ = UIButton::create(CGRect(bounds.size.width - 50, 0, 50, kPickerBarHeight));
    previewButton_->setTitle(QStringLiteral("预览"), UIControlState::normal);
    previewButton_->setTitleColor(palette::previewTitle(), UIControlState::normal);
    previewButton_->titleLabel()->setFont(textfont::body());
    previewButton_->addTarget(me, &PhotoAndVideoBrowserViewController::previewButtonClick,
                              UIControlEvent::touchUpInside);
    bottomBar_->addSubview(previewButton_);
    view()->addSubview(bottomBar_);

    // Assets chosen before opening start in the temporary lists, split by type; assets of any
    // other type are left out.
    for (const auto& asset : seltectedAssets) {
        if (!asset) continue;
        if (asset->type() == ALAssetType::photo)
            tempPhotoSelectedArray_.append(asset);
        else if (asset->type() == ALAssetType::video)
            tempVideoSelectedArray_.append(asset);
    }
    readLibrary();
    collectionView_->reloadData();
}

void PhotoAndVideoBrowserViewController::readLibrary() {
    auto library = ALAssetsLibrary::shared();
    // Without a shared library, the grid holds only its camera cell.
    if (!library) return;
    library->enumerateGroups(
        weakGuard(self(),
                  [this](const QList<std::shared_ptr<ALAssetsGroup>>& groups) {
                      for (const auto& group : groups)
                          if (group) addGroup(*group);
                  }),
        weakGuard(self(), [](const Error& error) {
            // The failure is only logged, with the hint chosen by whether the message mentions
            // global denied access; the user sees no alert and the grid keeps just its camera
            // cell.
            const bool denied = error.message.contains(QStringLiteral("Global denied access"));
            qCDebug(logUi).noquote() << QStringLiteral("相册访问失败 =%1").arg(error.message)
                                     << (denied ? QStringLiteral(
                                                      "无法访问相册.请在'设置->定位服务'设置为打开状态.")
                                                : QStringLiteral("相册访问失败."));
        }));
}

void PhotoAndVideoBrowserViewController::addGroup(const ALAssetsGroup& group) {
    // Albums overlap: an asset is listed once, wherever it shows up first.
    QSet<QString> listed;
    // The set is rebuilt from every asset already listed, so each group also skips assets added by
    // earlier groups. An asset found in two albums therefore appears once, at the position of its
    // first group.
    for (const auto& model : allAssets_) listed.insert(model->asset->url());
    for (const auto& asset : group.assets()) {
        if (!asset || (asset->type() != ALAssetType::photo && asset->type() != ALAssetType::video)) continue;
        if (listed.contains(asset->url())) continue;
        listed.insert(asset->url());
        allAssets_.append(AssetModel::create(asset));
    }
    // After each group, every asset whose URL is in seltectedAssets is marked selected; marks are
    // only set here, never cleared.
    markPresets();
    updateDoneTitle();
    if (collectionView_) collectionView_->reloadData();
}

void PhotoAndVideoBrowserViewController::markPresets() {
    QSet<QString> preset;
    for (const auto& a : seltectedAssets)
        if (a) preset.insert(a->url());
    for (const auto& model : allAssets_)
        if (preset.contains(model->asset->url())) model->selected = true;
}

void PhotoAndVideoBrowserViewController::updateDoneTitle() {
    if (!rightBarButton_) return;
    // Both types are counted: with 2 photos and 1 video the title carries 3, and with none it is
    // plain.
    const qint64 n = tempPhotoSelectedArray_.size() + tempVideoSelectedArray_.size();
    rightBarButton_->setTitle(n == 0 ? QStringLiteral("完成") : Strings::format("完成(%zd)", n),
                              UIControlState::normal);
}

qint64 PhotoAndVideoBrowserViewController::numberOfItemsInSection(UICollectionView&, qint64) {
    // One extra item holds the camera cell at index 0, so asset i sits at item i + 1.
    return allAssets_.size() + 1;
}

std::shared_ptr<UICollectionViewCell> PhotoAndVideoBrowserViewController::cellForItemAtIndexPath(
    UICollectionView& collectionView, const IndexPath& indexPath) {
    // Item 0 is always the camera option cell, and this controller is its delegate.
    if (indexPath.item() == 0) {
        auto cell =
            collectionView.dequeueReusableCellAs<OptionCollectionViewCell>(optionCellIdentifier(), indexPath);
        if (cell) cell->setDeledate(self());
        return cell;
    }
    auto cell =
        collectionView.dequeueReusableCellAs<AssetCollectionViewCell>(assetCellIdentifier(), indexPath);
    // The item index is shifted back by one to skip the camera cell before looking up the asset.
    const qint64 i = indexPath.item() - 1;
    if (cell && i >= 0 && i < allAssets_.size()) cell->setAssetModel(allAssets_.at(i));
    return cell;
}

Implemented PhotoAndVideoBrowserViewController::didSelectItemAtIndexPath(UICollectionView& collectionView,
                                                                         const IndexPath& indexPath) {
    const qint64 i = indexPath.item() - 1;
    if (i < 0 || i >= allAssets_.size()) return Implemented::yes;
    auto keep = self();
    tapAsset(allAssets_.at(i));
    // If the collection view returns the tapped cell, it is given the model again so it redraws
    // its mark.
    if (auto cell = std::dynamic_pointer_cast<AssetCollectionViewCell>(
            collectionView.cellForItemAtIndexPath(indexPath)))
        cell->setAssetModel(allAssets_.at(i));
    updateDoneTitle();
    return Implemented::yes;
}

void PhotoAndVideoBrowserViewController::tapAsset(const std::shared_ptr<AssetModel>& model) {
    const auto& asset = model->asset;
    // Every asset that is not a photo goes through the video list and video limits; allAssets_
    // holds only photos and videos.
    const bool photo = asset->type() == ALAssetType::photo;
    QList<std::shared_ptr<ALAsset>>& chosen = photo ? tempPhotoSelectedArray_ : tempVideoSelectedArray_;
    // A second tap deselects the asset. Every entry with its URL is removed, scanning from the end
    // so a removal never shifts an index still to be visited.
    if (model->selected) {
        model->selected = false;
        for (qsizetype k = chosen.size() - 1; k >= 0; --k)
            if (chosen.at(k)->url() == asset->url()) chosen.removeAt(k);
        return;
    }
    // The size check runs before the count check, so an oversized photo shows the size alert even
    // when the count limit is also reached. Any alert leaves the selection unchanged. The size
    // limit is shown in megabytes; for example, a limit of 5 × kMegabyte shows 5.
    const qint64 size = asset->defaultRepresentation().size();
    if (photo && isSinglePhotoLimitedMaxSize && size > maxSinglePhotoSize) {
        showAlert(Strings::format("图片不能超过%zdM", maxSinglePhotoSize / kMegabyte));
        return;
    }
    if (!photo && isSingleVideoLimitedMaxSize && size > maxSingleVideoSize) {
        showAlert(Strings::format("视频不能超过%zdM", maxSingleVideoSize / kMegabyte));
        return;
    }
    if (photo && tempPhotoSelectedArray_.size() >= maxPhotoSelectedLimitedCount) {
        showAlert(QStringLiteral("图片已达上限"));
        return;
    }
    if (!photo && tempVideoSelectedArray_.size() >= maxVedioSelectedLimitedCount) {
        showAlert(QStringLiteral("视频只能选取1个"));
        return;
    }
    model->selected = true;
    chosen.append(asset);
}

void PhotoAndVideoBrowserViewController::showAlert(const QString& message) {
    UIAlertView::create(QStringLiteral("温馨提示"), message, {}, QStringLiteral("确定"))->show();
}

void PhotoAndVideoBrowserViewController::finishWith(const QList<std::shared_ptr<ALAsset>>& assets) {
    // finished_ makes every later call do nothing, so the delegate hears only once, even if done
    // is tapped again or a camera save finishes afterwards.
    if (finished_) return;
    finished_ = true;
    auto keep = self();
    // The delegate is called before the pop, while this screen is still on the navigation stack.
    if (auto d = delegate()) d->photoAndVideoBrowserViewControllerSelectedComplete(assets);
    if (UINavigationController* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void PhotoAndVideoBrowserViewController::rightBarButtonItemClick() {
    // Photos come before videos in the list handed over, each type in the order it was tapped.
    finishWith(tempPhotoSelectedArray_ + tempVideoSelectedArray_);
}

void PhotoAndVideoBrowserViewController::previewButtonClick() {
    std::vector<PhotoBrowserPage> pages;
    // Pages follow grid order, not tap order; with nothing selected, the preview does not open.
    for (const auto& model : allAssets_)
        if (model->selected) pages.push_back(PhotoBrowserPage{model->asset->thumbnail(), 3});
    if (pages.empty()) return;
    PhotoBrowser::create(std::move(pages), 3)->show(0);
}

void PhotoAndVideoBrowserViewController::optionCollectionViewCellOpen() {
    // The camera cell works only when isPhotoLimitedMaxSelectedCount is set. It then refuses once
    // the photo count limit is reached, whatever media type the picker will use.
    if (!isPhotoLimitedMaxSelectedCount) return;
    if (tempPhotoSelectedArray_.size() >= maxPhotoSelectedLimitedCount) {
        showAlert(QStringLiteral("图片已达上限"));
        return;
    }
    // The stand-in answers once per picker, so each opening gets its own.
    // The camera picker kit, for UIImagePickerController.
    imagePicker_ = ImagePickerController::create();
    imagePicker_->setAllowsEditing(true);
    // isVideo equal to 1 opens the picker for video; any other value opens it for photos.
    imagePicker_->setMediaType(isVideo == 1 ? ImagePickerMediaType::video : ImagePickerMediaType::photo);
    imagePicker_->setDelegate(self());
    present(imagePicker_, true);
}

void PhotoAndVideoBrowserViewController::imagePickerDidCancel(ImagePickerController&) {
    if (imagePicker_) imagePicker_->dismiss(true);
}

void PhotoAndVideoBrowserViewController::imagePickerDidFinishPicking(ImagePickerController&,
                                                                     const ImagePickerResult& result) {
    // The picker is dismissed before saving. A video is saved from its media URL; a photo is saved
    // from the edited image, or from the original when there is no edited image.
    if (imagePicker_) imagePicker_->dismiss(true);
    if (result.mediaType == ImagePickerMediaType::video) {
        qCDebug(logUi) << "video...";
        saveVideoFromCamera(result.mediaURL);
    } else {
        savePhotoFromCamera(result.editedImage.isNull() ? result.originalImage : result.editedImage);
    }
}

void PhotoAndVideoBrowserViewController::savePhotoFromCamera(const UIImage& image) {
    // Once the album writer returns the saved asset, the current photo and video picks plus the
    // new photo are handed to the delegate.
    CameraAlbumWriter::savePhoto(image, weakGuard(self(), [this](const std::shared_ptr<ALAsset>& asset) {
                                     finishWith(tempPhotoSelectedArray_ + tempVideoSelectedArray_ +
                                                QList<std::shared_ptr<ALAsset>>{asset});
                                 }));
}

void PhotoAndVideoBrowserViewController::saveVideoFromCamera(const QString& path) {
    // A camera video is handed over alone, without any photos or videos already picked.
    CameraAlbumWriter::saveVideo(
        path, weakGuard(self(), [this](const std::shared_ptr<ALAsset>& asset) { finishWith({asset}); }));
}
