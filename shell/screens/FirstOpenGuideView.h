#pragma once
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"

class UIImageView;

// A one-time overlay that explains a screen: it darkens the status strip and
// the bar (callers move barCoverView to leave one bar button showing), shows
// the guide picture below, and goes at the first touch anywhere.
class FirstOpenGuideView : public UIView {
public:
    static std::shared_ptr<FirstOpenGuideView> create(const CGRect& frame = CGRect());
    ~FirstOpenGuideView() override;

    static constexpr double coverAlpha = 0.7;
    static constexpr CGFloat barCoverRightGap = 50;

    UIImage backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(const UIImage& image);
    UIView* barCoverView() const { return barCoverView_.get(); }
    UIView* statusCoverView() const { return statusCoverView_.get(); }
    UIImageView* backgroundImageView() const { return backgroundImageView_.get(); }

    void touchesBegan(const UITouches& touches, UIEvent* event) override;

protected:
    explicit FirstOpenGuideView(const CGRect& frame);

private:
    void build();
    UIImage backgroundImage_;
    std::shared_ptr<UIView> statusCoverView_;
    std::shared_ptr<UIView> barCoverView_;
    std::shared_ptr<UIImageView> backgroundImageView_;
};
