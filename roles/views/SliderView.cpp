/*
 * Implements a slide-to-confirm control: loadUI puts a round knob, as large as the control is
 * high, over a rounded track inset from the edges. The control handles touches itself through
 * UIControl's tracking calls. A touch is tracked only if it starts on the knob, and each move
 * drags the knob sideways and sends valueChanged. On release, runKnobTo animates the knob to one
 * end and slideCompleteHandler learns which end. setValue moves the knob through the same
 * animation, with no completion.
 */
#include "roles/views/SliderView.h"

#include "platform/foundation/WeakGuard.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITouch.h"
#include "widgets/Palette.h"
#include "widgets/UIImageExtension.h"

namespace {
// Gap between the track and each edge of the control. With a 60 pt high control, the track is 55
// pt high with a corner radius of 27.5, a capsule just inside the knob.
constexpr CGFloat kSliderTrackInset = 2.5;
}

std::shared_ptr<SliderView> SliderView::create(const CGRect& frame) {
    auto view = std::shared_ptr<SliderView>(new SliderView(frame));
    view->loadUI();
    return view;
}

std::shared_ptr<SliderView> SliderView::create() {
    return create(CGRect(0, 0, UIScreen::mainScreen().bounds().width(), 60));
}

SliderView::SliderView(const CGRect& frame) : UIControl(frame) {}
SliderView::~SliderView() = default;

void SliderView::loadUI() {
    // The knob is dragged sideways: a back-swipe must not steal the pan.
    UINavigationController::setInteractivePopDisabled(*this, true);
    layer()->setMasksToBounds(false);
    const CGFloat h = bounds().height();
    // Sized from the height at this moment, so a later frame change does not resize the knob.
    circleButton_ = UIButton::create(CGRect(0, 0, h, h));
    circleButton_->setBackgroundColor(palette::clear());
    // With the knob not taking touches, they reach the control's own tracking calls.
    circleButton_->setUserInteractionEnabled(false);
    circleButton_->layer()->setCornerRadius(h / 2);
    circleButton_->setClipsToBounds(true);
    circleButton_->setBackgroundImage(UIImageExtension::imageWithName(QStringLiteral("sigin_memeda")),
                                      UIControlState::normal);
    addSubview(circleButton_);

    containerView_ =
        UIView::create(CGRect(kSliderTrackInset, kSliderTrackInset, bounds().width() - 2 * kSliderTrackInset,
                              h - 2 * kSliderTrackInset));
    containerView_->layer()->setBorderWidth(1);
    containerView_->layer()->setBorderColor(palette::background());
    containerView_->layer()->setCornerRadius((h - 2 * kSliderTrackInset) / 2);
    containerView_->setBackgroundColor(palette::white25());
    // The track goes under the knob so the knob is drawn over it.
    insertSubviewBelow(containerView_, circleButton_.get());
}

void SliderView::layoutSubviews() {
    UIControl::layoutSubviews();
    // Touches on the knob, the track or the stars belong to the control.
    for (const auto& sub : subviews()) sub->setUserInteractionEnabled(false);
}

void SliderView::runKnobTo(CGFloat x, std::function<void()> then) {
    // The animation holds the knob only weakly; if the knob is gone the move does nothing, but
    // `then` still runs on completion.
    std::weak_ptr<UIButton> knob = circleButton_;
    UIView::animate(
        kRunDuration,
        [knob, x] {
            if (auto k = knob.lock()) {
                CGRect f = k->frame();
                f.origin.x = x;
                k->setFrame(f);
            }
        },
        [then = std::move(then)](bool) {
            if (then) then();
        });
}

void SliderView::setValue(double value) {
    value_ = value;
    // Example: width 375, knob 60, value 0.5 gives x = 157.5; a value above 1 puts the knob past
    // the right end.
    runKnobTo((bounds().width() - circleButton_->frame().width()) * value, {});
}

bool SliderView::beginTrackingWithTouch(UITouch& touch, UIEvent*) {
    // Returning false refuses the touch, so a drag has to start on the knob.
    return circleButton_->frame().contains(touch.locationInView(this));
}

bool SliderView::continueTrackingWithTouch(UITouch& touch, UIEvent*) {
    sendActionsForControlEvents(UIControlEvent::valueChanged);
    const CGPoint p = touch.locationInView(this);
    // Only x follows the finger and y is kept; nothing here holds the knob inside the track while
    // dragging.
    circleButton_->setCenter(CGPoint(p.x, circleButton_->center().y));
    return true;
}

void SliderView::endTrackingWithTouch(UITouch& touch, UIEvent*) {
    const CGFloat x = touch.locationInView(this).x;
    const CGFloat middle = bounds().width() / 2;
    if (x == middle) return;
    const bool completed = x > middle;
    // Example: width 375 makes the middle 187.5; a release at 200 runs the knob to 315 and then
    // reports true.
    runKnobTo(completed ? bounds().width() - circleButton_->frame().width() : 0,
              weakGuard(shared_from_this(), [this, completed] {
                  if (slideCompleteHandler) slideCompleteHandler(completed);
              }));
}
