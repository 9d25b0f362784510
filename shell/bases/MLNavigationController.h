#pragma once
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"

class InteractionHold;
class MLPanGestureRecognizer;
class UIImageView;

// A navigation stack with a swipe-back of its own: every push keeps a picture
// of the window's root view, and a rightward pan from the left part of the
// screen drags the root view off over the last picture (shifted and dimmed
// as it was left). Past 50 pt the top screen pops, otherwise it slides back.
// Its own pan replaces the platform's pan-back inside this stack. From the
// pan's start until the screen has slid off or back, the application takes
// no other touches.
class MLNavigationController : public UINavigationController, public UIGestureRecognizerDelegate {
public:
    static std::shared_ptr<MLNavigationController> create(std::shared_ptr<UIViewController> root = nullptr);
    ~MLNavigationController() override;

    static constexpr double kSlideDuration = 0.25;
    static constexpr CGFloat kPopDistance = 50;
    static constexpr CGFloat kStartZoneWidth = 220;
    static constexpr CGFloat kStartZoneTop = 10;
    // A pan that began this close to the edge wins over a scroll view's.
    static constexpr CGFloat kEdgeWinWidth = 30;

    // Stored only: the swipe does not consult it.
    bool canDragBack() const { return canDragBack_; }
    void setCanDragBack(bool can) { canDragBack_ = can; }
    double showViewOffsetScale() const { return showViewOffsetScale_; }
    void setShowViewOffsetScale(double scale) { showViewOffsetScale_ = scale; }
    double showViewOffset() const { return showViewOffset_; }
    void setShowViewOffset(double offset) { showViewOffset_ = offset; }
    const std::shared_ptr<MLPanGestureRecognizer>& pan() const { return pan_; }

    bool isMoving() const { return isMoving_; }
    CGPoint startTouchPoint() const { return startTouchPoint_; }
    const std::vector<UIImage>& screenShotsList() const { return screenShotsList_; }
    UIView* backgroundView() const { return backgroundView_.get(); }
    UIView* coverView() const { return coverView_.get(); }
    UIImageView* lastScreenShotView() const { return lastScreenShotView_.get(); }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void pushViewController(const std::shared_ptr<UIViewController>& controller, bool animated) override;
    std::shared_ptr<UIViewController> popViewControllerAnimated(bool animated) override;

    DelegateAnswer<bool> gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override;
    DelegateAnswer<bool> gestureRecognizer(UIGestureRecognizer& recognizer, const UITouch& touch) override;
    DelegateAnswer<bool> gestureRecognizer(UIGestureRecognizer& recognizer,
                                           UIGestureRecognizer& other) override;
    // Cancels the other's touches of the pan's event.
    void cancelOtherGestureRecognizer(UIGestureRecognizer& other);

    void paningGestureReceive(MLPanGestureRecognizer& recognizer);
    // The root view at x (0 ... screen width), the picture behind following a
    // third as fast and its cover lightening.
    void moveViewWithX(CGFloat x);

protected:
    MLNavigationController() = default;

private:
    static std::shared_ptr<UIView> keyRootView();
    // Pictures above the stack's depth belong to screens popped some other way.
    void dropStalePictures();
    void buildBackgroundBelow(const std::shared_ptr<UIView>& rootView);
    void slideBack();

    bool isMoving_ = false;
    CGPoint startTouchPoint_;
    std::shared_ptr<UIImageView> lastScreenShotView_;
    std::shared_ptr<UIView> backgroundView_;
    std::shared_ptr<UIView> coverView_;
    std::vector<UIImage> screenShotsList_;
    bool canDragBack_ = false;
    double showViewOffsetScale_ = 0;
    double showViewOffset_ = 0;
    std::shared_ptr<MLPanGestureRecognizer> pan_;
    // Held from the swipe's start; its closing slide's end owns it.
    std::shared_ptr<InteractionHold> swipeHold_;
};
