#pragma once
#include "platform/ui/UIImage.h"
#include "shell/bases/BaseViewController.h"

class UIImageView;

// A guide screen that was never finished: it builds the dimmed bar strip and
// shows nothing.
class FirstGuideViewController : public BaseViewController {
public:
    static std::shared_ptr<FirstGuideViewController> create();
    ~FirstGuideViewController() override;

    static constexpr CGFloat kBarCoverAlpha = 0.3;

    const UIImage& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(const UIImage& image) { backgroundImage_ = image; }
    // Screen wide, as high as the status strip and bar; added nowhere.
    const std::shared_ptr<UIView>& barCoverView() const { return barCoverView_; }
    const std::shared_ptr<UIImageView>& backgroundImageView() const { return backgroundImageView_; }

    void viewDidLoad() override;

protected:
    FirstGuideViewController();

private:
    UIImage backgroundImage_;
    std::shared_ptr<UIView> barCoverView_;
    std::shared_ptr<UIImageView> backgroundImageView_;
};
