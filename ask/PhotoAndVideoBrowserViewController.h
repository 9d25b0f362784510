/*
 * Declares the album picker screen, which serves as its own grid data source and grid delegate, as
 * the delegate of the camera tile's option cell and as the image picker's delegate, so each of
 * those views calls back into this one object. The opener fills the public settings and the weak
 * delegate before pushing it. Asset models sit in allAssets_, and the picks are kept in two
 * separate lists, one for photos and one for videos, which outside code can only read.
 */
#pragma once

#include "ask/cells/OptionCollectionViewCellDelegate.h"
#include "platform/kits/ImagePickerController.h"
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UICollectionViewDelegate.h"
#include "shell/bases/BaseViewController.h"

#include <QtCore/QList>

class ALAsset;
class ALAssetsGroup;
class AssetModel;
class PhotoAndVideoBrowserViewControllerDelegate;
class UIButton;
class UICollectionView;

// The album picker: every photo and video of the library in a grid behind a
// camera tile, chosen under the opener's limits, previewed, and handed back
// to the delegate with "完成" (photos, then videos, each in the order chosen).
class PhotoAndVideoBrowserViewController : public BaseViewController,
                                           public UICollectionViewDataSource,
                                           public UICollectionViewDelegate,
                                           public OptionCollectionViewCellDelegate,
                                           public ImagePickerControllerDelegate,
                                           public SharedSelf<PhotoAndVideoBrowserViewController> {
public:
    // The constructor is protected, so outside code gets an instance only from here, returned in a
    // shared_ptr.
    static std::shared_ptr<PhotoAndVideoBrowserViewController> create();
    ~PhotoAndVideoBrowserViewController() override;

    static QString assetCellIdentifier();   // "AssetsViewCellIdentifier"
    static QString optionCellIdentifier();  // "kOptionViewCellIdentifier"
    // 1048576 is 1024 × 1024.
    static constexpr qint64 kMegabyte = 1048576;

    // ---- Settings, before the push.
    std::shared_ptr<PhotoAndVideoBrowserViewControllerDelegate> delegate() const { return delegate_.lock(); }
    // Held as a weak_ptr, so the picker never keeps its delegate alive, and delegate() yields an
    // empty pointer once the delegate is destroyed.
    void setDelegate(std::weak_ptr<PhotoAndVideoBrowserViewControllerDelegate> d) {
        delegate_ = std::move(d);
    }
    QList<std::shared_ptr<ALAsset>> seltectedAssets;
    // The second question step sets isPhotoLimitedMaxSelectedCount to true and this count to 1
    // before pushing the picker, so that a single photo is taken.
    qint64 maxPhotoSelectedLimitedCount = 0;
    qint64 maxVedioSelectedLimitedCount = 0;
    bool isPhotoLimitedMaxSelectedCount = false;
    bool isSinglePhotoLimitedMaxSize = false;
    qint64 maxSinglePhotoSize = 0;
    bool isSingleVideoLimitedMaxSize = false;
    qint64 maxSingleVideoSize = 0;
    qint64 isVideo = 0;

    // ---- State.
    const QList<std::shared_ptr<AssetModel>>& allAssets() const { return allAssets_; }
    // These return const references to private lists, so outside code can read the picks but
    // cannot change them.
    const QList<std::shared_ptr<ALAsset>>& tempPhotoSelectedArray() const { return tempPhotoSelectedArray_; }
    const QList<std::shared_ptr<ALAsset>>& tempVideoSelectedArray() const { return tempVideoSelectedArray_; }
    UICollectionView* collectionView() const { return collectionView_.get(); }
    UIButton* rightBarButton() const { return rightBarButton_.get(); }
    UIButton* previewButton() const { return previewButton_.get(); }
    std::shared_ptr<ImagePickerController> imagePicker() const { return imagePicker_; }

    // ---- Actions.
    void rightBarButtonItemClick();
    void previewButtonClick();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Grid.
    qint64 numberOfItemsInSection(UICollectionView& collectionView, qint64 section) override;
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& collectionView,
                                                                 const IndexPath& indexPath) override;
    Implemented didSelectItemAtIndexPath(UICollectionView& collectionView,
                                         const IndexPath& indexPath) override;

    // Camera.
    void optionCollectionViewCellOpen() override;
    void imagePickerDidFinishPicking(ImagePickerController& picker, const ImagePickerResult& result) override;
    void imagePickerDidCancel(ImagePickerController& picker) override;

protected:
    PhotoAndVideoBrowserViewController();

private:
    void buildOnce();
    void readLibrary();
    void addGroup(const ALAssetsGroup& group);
    void markPresets();
    void updateDoneTitle();
    void tapAsset(const std::shared_ptr<AssetModel>& model);
    void showAlert(const QString& message);
    void finishWith(const QList<std::shared_ptr<ALAsset>>& assets);
    void savePhotoFromCamera(const UIImage& image);
    void saveVideoFromCamera(const QString& path);

    std::weak_ptr<PhotoAndVideoBrowserViewControllerDelegate> delegate_;
    QList<std::shared_ptr<AssetModel>> allAssets_;
    QList<std::shared_ptr<ALAsset>> tempPhotoSelectedArray_;
    QList<std::shared_ptr<ALAsset>> tempVideoSelectedArray_;
    std::shared_ptr<UICollectionView> collectionView_;
    std::shared_ptr<UIButton> rightBarButton_;
    std::shared_ptr<UIButton> previewButton_;
    std::shared_ptr<UIView> bottomBar_;
    std::shared_ptr<ImagePickerController> imagePicker_;
    bool built_ = false;
    bool finished_ = false;
};
