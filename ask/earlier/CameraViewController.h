#pragma once

#include "platform/kits/ImagePickerController.h"
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UIViewController.h"

#include <functional>

class ALAsset;
class UIButton;
class UIImageView;

// A small stand-alone camera screen: the red button under the picture opens
// the camera; every photo or video taken goes into the photo album and the
// saved asset to the creator's block. The screen stays open after each shot
// and shows the last saved photo; closing it is left to its presenter.
class CameraViewController : public UIViewController,
                             public ImagePickerControllerDelegate,
                             public SharedSelf<CameraViewController> {
public:
    using SaveBlock = std::function<void(const std::shared_ptr<ALAsset>& asset)>;

    static std::shared_ptr<CameraViewController> create();
    // Type 2 records videos; 1 and any other type take photos.
    static std::shared_ptr<CameraViewController> initWithType(quint64 type, SaveBlock savePhotoBlock,
                                                              SaveBlock saveVideoBlock);
    ~CameraViewController() override;

    static constexpr CGFloat kButtonBandHeight = 50;

    SaveBlock savePhotoBlock;
    SaveBlock saveVideoBlock;
    qint64 isVideo = 0;

    // Made at the first opening and kept for the screen's life.
    std::shared_ptr<ImagePickerController> imagePicker() const { return imagePicker_; }
    UIImageView* photo() const { return photo_.get(); }
    // The button that opens the camera.
    UIButton* takeClick() const { return takeClick_.get(); }

    // Presents the camera.
    void takeClick(UIButton& sender);
    void writeImageToSavedPhotosAlbum(const UIImage& image);
    void writeVideoAtPathToSavedPhotosAlbum(const QString& path);

    void viewDidLoad() override;
    void imagePickerDidFinishPicking(ImagePickerController& picker, const ImagePickerResult& result) override;
    void imagePickerDidCancel(ImagePickerController& picker) override;

protected:
    CameraViewController();

private:
    std::shared_ptr<ImagePickerController> imagePicker_;
    std::shared_ptr<UIImageView> photo_;
    std::shared_ptr<UIButton> takeClick_;
};
