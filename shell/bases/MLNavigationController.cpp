/*
 * Runs a screenshot-based swipe-back on top of the platform navigation stack. Pushes, pops and the
 * first appearance keep one picture of the key window's root view per stack level. The delegate
 * methods decide when the custom pan may start and which other recognisers it overrides.
 * paningGestureReceive then drags the real root view over a background built from the last
 * picture. On release it either slides the view off and pops the top screen, or slides it back;
 * either way the interaction hold taken at the start is released when that slide ends.
 */
#include "shell/bases/MLNavigationController.h"

#include "platform/foundation/WeakGuard.h"
#include "platform/ui/InteractionHold.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"
#include "shell/bases/MLPanGestureRecognizer.h"
#include "widgets/Palette.h"
#include "widgets/UIImageExtension.h"

#include <algorithm>
#include <cmath>
#include <numbers>

std::shared_ptr<MLNavigationController> MLNavigationController::create(
    std::shared_ptr<UIViewController> root) {
    auto nav = std::shared_ptr<MLNavigationController>(new MLNavigationController());
    // The root screen is no push: its picture comes when the stack first appears.
    if (root) nav->setViewControllers({std::move(root)}, false);
    return nav;
}

// The background sits in the root view's superview, a view this controller does not own, so it is
// detached here or it would stay in that tree.
MLNavigationController::~MLNavigationController() {
    screenShotsList_.clear();
    if (backgroundView_) backgroundView_->removeFromSuperview();
}

// The swipe moves the key window's root controller's view, not this controller's own view; null
// when there is no key window or no root controller.
std::shared_ptr<UIView> MLNavigationController::keyRootView() {
    auto window = UIWindow::keyWindow();
    if (!window || !window->rootViewController()) return nullptr;
    return window->rootViewController()->view();
}

void MLNavigationController::viewDidLoad() {
    UINavigationController::viewDidLoad();
    // Without this, the platform pan-back and the custom pan would both react to the same edge
    // drag.
    if (auto* platformPan = interactivePopGestureRecognizer()) platformPan->setEnabled(false);
    pan_ = MLPanGestureRecognizer::create();
    auto self = std::static_pointer_cast<MLNavigationController>(shared_from_this());
    pan_->addTarget(self, &MLNavigationController::paningGestureReceive);
    pan_->setDelegate(
        std::shared_ptr<UIGestureRecognizerDelegate>(self, static_cast<UIGestureRecognizerDelegate*>(this)));
    view()->addGestureRecognizer(pan_);
    showViewOffsetScale_ = 1.0 / 3;
    // With a 375 pt wide view the background starts 125 pt off to the left.
    showViewOffset_ = showViewOffsetScale_ * view()->frame().size.width;
}

void MLNavigationController::viewDidAppear(bool animated) {
    UINavigationController::viewDidAppear(animated);
    // Only the first appearance takes a picture: the root screen's, which becomes entry 0 of the
    // list.
    if (!screenShotsList_.empty()) return;
    if (auto root = keyRootView()) {
        UIImage picture = UIImageExtension::captureView(*root);
        if (!picture.isNull()) screenShotsList_.push_back(std::move(picture));
    }
}

void MLNavigationController::dropStalePictures() {
    const std::size_t depth = viewControllers().size();
    if (screenShotsList_.size() > depth) screenShotsList_.resize(depth);
}

void MLNavigationController::pushViewController(const std::shared_ptr<UIViewController>& controller,
                                                bool animated) {
    // Dropped below: no picture for it either.
    if (isPushing()) return;
    // Trimming first keeps the list no longer than the depth, so the picture pushed next is the
    // screen directly under the new top one.
    dropStalePictures();
    if (auto root = keyRootView()) {
        UIImage picture = UIImageExtension::captureView(*root);
        if (!picture.isNull()) screenShotsList_.push_back(std::move(picture));
    }
    UINavigationController::pushViewController(controller, animated);
}

std::shared_ptr<UIViewController> MLNavigationController::popViewControllerAnimated(bool animated) {
    // Popped before the base call so the list shrinks with the stack; a pop the base refuses still
    // loses a picture, which dropStalePictures cannot restore.
    if (!screenShotsList_.empty()) screenShotsList_.pop_back();
    return UINavigationController::popViewControllerAnimated(animated);
}

DelegateAnswer<bool> MLNavigationController::gestureRecognizer(UIGestureRecognizer&, const UITouch&) {
    // The pan takes no touches while only the root screen is shown, since there would be nothing
    // to go back to.
    return viewControllers().size() > 1;
}

DelegateAnswer<bool> MLNavigationController::gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) {
    // Other recognisers get no answer and keep the default.
    if (&recognizer != pan_.get()) return std::nullopt;
    if (viewControllers().size() < 2) return false;
    const CGPoint start = pan_->beganLocationInView(view().get());
    if (start.x < 0 || start.x > kStartZoneWidth || start.y < kStartZoneTop) return false;
    const CGPoint t = pan_->translationInView(view().get());
    if (!(t.x > 0)) return false;
    // Slope limit tan 30° ≈ 0.577: a translation of (10, 5) gives 0.5 and passes, (10, 6) gives
    // 0.6 and fails; a zero or leftward x already failed above.
    static const double maxSlope = std::tan(std::numbers::pi / 6);
    return std::fabs(t.y / t.x) < maxSlope;
}

DelegateAnswer<bool> MLNavigationController::gestureRecognizer(UIGestureRecognizer& recognizer,
                                                               UIGestureRecognizer& other) {
    if (&recognizer != pan_.get()) return std::nullopt;
    const auto began = [](const UIGestureRecognizer& r) {
        return r.state() == UIGestureRecognizerState::began || r.state() == UIGestureRecognizerState::changed;
    };
    // When both recognisers are active, the pan wins if it started within 30 pt of the edge, or if
    // the other belongs to a scroll view already at its left end. That other recogniser's touches
    // are then cancelled so it stops tracking.
    if (!began(*pan_)) return false;
    if (!began(other)) return true;
    const bool nearEdge = pan_->beganLocationInView(view().get()).x < kEdgeWinWidth;
    const auto* scroll = dynamic_cast<const UIScrollView*>(other.view());
    if (nearEdge || (scroll && scroll->contentOffset().x <= 0)) {
        cancelOtherGestureRecognizer(other);
        return true;
    }
    return false;
}

void MLNavigationController::cancelOtherGestureRecognizer(UIGestureRecognizer& other) {
    // Uses the event the pan stored at touch-down; there is none before the first touch or after
    // reset.
    const UIEvent* event = pan_ ? pan_->event() : nullptr;
    if (!event) return;
    UITouches theirs;
    for (const auto& touch : event->allTouches()) {
        const auto& owners = touch->gestureRecognizers();
        const bool belongs =
            std::any_of(owners.begin(), owners.end(), [&](const auto& r) { return r.get() == &other; });
        if (belongs) theirs.push_back(touch);
    }
    if (theirs.empty()) return;
    // A copy is passed so the pan's stored event is left as it was.
    UIEvent copy = *event;
    other.touchesCancelled(theirs, &copy);
}

void MLNavigationController::buildBackgroundBelow(const std::shared_ptr<UIView>& rootView) {
    UIView* host = rootView->superview();
    if (!host) return;
    const CGSize size = rootView->frame().size;
    // Created once and reused, sized to the root view at first use; the dark cover lies above the
    // picture view and dims it.
    if (!backgroundView_) {
        backgroundView_ = UIView::create(CGRect(0, 0, size.width, size.height));
        coverView_ = UIView::create(CGRect(0, 0, size.width, size.height));
        coverView_->setBackgroundColor(palette::darkInk());
        backgroundView_->addSubview(coverView_);
    }
    // Reinserted only when the host changed, always directly below the root view so the root view
    // covers it.
    if (backgroundView_->superview() != host) host->insertSubviewBelow(backgroundView_, rootView.get());
}

void MLNavigationController::paningGestureReceive(MLPanGestureRecognizer& recognizer) {
    auto rootView = keyRootView();
    if (!rootView) return;
    // Read in window coordinates, so start and current points share the same frame while the root
    // view itself moves.
    const CGPoint touch = recognizer.locationInView(nullptr);
    switch (recognizer.state()) {
        case UIGestureRecognizerState::began: {
            // The drag moves the screens: only its own touch goes on, until
            // the screen has slid off or back.
            swipeHold_ = InteractionHold::take();
            isMoving_ = true;
            startTouchPoint_ = touch;
            buildBackgroundBelow(rootView);
            // No background exists when the root view has no superview; the break still lets the
            // trailing move place the root view.
            if (!backgroundView_) break;
            CGRect frame = backgroundView_->frame();
            frame.origin.x = -showViewOffset_;
            backgroundView_->setFrame(frame);
            backgroundView_->setHidden(false);
            // The old picture view is replaced at every start so that it shows the picture of the
            // screen currently underneath.
            if (lastScreenShotView_) lastScreenShotView_->removeFromSuperview();
            dropStalePictures();
            lastScreenShotView_ = UIImageView::create(backgroundView_->bounds());
            if (!screenShotsList_.empty()) lastScreenShotView_->setImage(screenShotsList_.back());
            backgroundView_->insertSubviewBelow(lastScreenShotView_, coverView_.get());
            // Break, not return: the trailing moveViewWithX runs with 0, since the touch equals
            // the start point.
            break;
        }
        case UIGestureRecognizerState::ended: {
            isMoving_ = false;
            // Dragged 60 pt: past the 50 pt limit, so the top screen pops; a 40 pt drag slides
            // back instead.
            if (touch.x - startTouchPoint_.x > kPopDistance) {
                const CGFloat width = UIScreen::mainScreen().bounds().size.width;
                // After the slide-off, the top screen is popped without animation and the root
                // view is put back at x 0, where it now shows the new top screen; the background
                // is hidden again.
                auto popped = weakGuard(shared_from_this(), [this](bool) {
                    popViewControllerAnimated(false);
                    if (auto root = keyRootView()) {
                        CGRect frame = root->frame();
                        frame.origin.x = 0;
                        root->setFrame(frame);
                    }
                    if (backgroundView_) backgroundView_->setHidden(true);
                });
                UIView::animate(kSlideDuration,
                                weakGuard(shared_from_this(), [this, width] { moveViewWithX(width); }),
                                [hold = std::move(swipeHold_), popped](bool finished) {
                                    if (hold) hold->release();
                                    popped(finished);
                                });
            } else {
                slideBack();
            }
            return;
        }
        case UIGestureRecognizerState::cancelled:
            isMoving_ = false;
            slideBack();
            return;
        default:
            break;
    }
    // Changed states land here: the root view follows the horizontal distance from the start
    // point.
    if (isMoving_) moveViewWithX(touch.x - startTouchPoint_.x);
}

void MLNavigationController::slideBack() {
    // Same hand-off as the pop path: the hold is released when the slide back ends, then the
    // background is hidden.
    auto back = weakGuard(shared_from_this(), [this](bool) {
        if (backgroundView_) backgroundView_->setHidden(true);
    });
    UIView::animate(kSlideDuration, weakGuard(shared_from_this(), [this] { moveViewWithX(0); }),
                    [hold = std::move(swipeHold_), back](bool finished) {
                        if (hold) hold->release();
                        back(finished);
                    });
}

void MLNavigationController::moveViewWithX(CGFloat x) {
    const CGFloat width = UIScreen::mainScreen().bounds().size.width;
    // Clamping keeps a leftward drag at 0 and an overshoot at the screen edge.
    x = std::clamp<CGFloat>(x, 0, width);
    if (auto root = keyRootView()) {
        CGRect frame = root->frame();
        frame.origin.x = x;
        root->setFrame(frame);
    }
    if (backgroundView_) {
        CGRect frame = backgroundView_->frame();
        // With scale 1/3 and offset 100 (a 300 pt view), x = 150 puts the background at -50 and x
        // = 300 at 0.
        frame.origin.x = x * showViewOffsetScale_ - showViewOffset_;
        backgroundView_->setFrame(frame);
    }
    // Alpha falls linearly from 0.4 at x = 0 to 0 at x = 320; on wider screens it goes negative
    // before the edge.
    if (coverView_) coverView_->setAlpha(0.4 - x / 800);
}
