/*
 * Paints a button's background with a pie chart view. setup creates the pie once, behind every
 * other subview, and sets its shape and animation. layoutSubviews keeps it filling the bounds and
 * at the back.
 */
#include "roles/earlier/views/SignButton.h"

#include "platform/ui/PieChartView.h"
#include "platform/ui/UIScreen.h"

std::shared_ptr<SignButton> SignButton::create(const CGRect& frame) {
    std::shared_ptr<SignButton> button(new SignButton(frame));
    button->setup();
    return button;
}

SignButton::SignButton(const CGRect& frame) : UIButton(frame) {}
SignButton::~SignButton() = default;

void SignButton::setup() {
    // setup may be called again; it then only re-applies the settings to the existing pie.
    if (!pie_) {
        pie_ = PieChartView::create(bounds());
        // Touches belong to the button; the pie only paints under its title.
        pie_->setUserInteractionEnabled(false);
        insertSubview(pie_, 0);
    }
    pie_->setOuterRadius(120);
    pie_->setInnerRadius(0);
    pie_->setStartAngle(180);
    pie_->setEndAngle(540);
    pie_->setAnimationDuration(4.0);
    pie_->setShowTitles(false);
    pie_->setRenderScale(UIScreen::mainScreen().scale());
}

CGRect SignButton::titleRectForContentRect(const CGRect& contentRect) const {
    return contentRect;
}

void SignButton::layoutSubviews() {
    UIButton::layoutSubviews();
    if (pie_) {
        pie_->setFrame(bounds());
        sendSubviewToBack(pie_.get());
    }
}
