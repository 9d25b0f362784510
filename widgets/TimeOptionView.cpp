/*
 * Builds a time filter panel with a centred title, two radio options, and a switch at the bottom.
 * The switch swaps the radio options for a begin and an end TimeButton placed in the same space
 * under the title. Taps go to optional handlers: the radios to allTimeHandler or sevenTimeHandler,
 * the switch to customTimeHandler with its new state, and the time buttons to beginTimeHandler or
 * endTimeHandler. Radio selection is tracked in selectedButton_, which selectedRadioButtonIndex
 * can preset. Instances come from create, because build registers targets through
 * shared_from_this.
 */
#include "widgets/TimeOptionView.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISwitch.h"
#include "widgets/Palette.h"
#include "widgets/RadioButton.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/TimeButton.h"

std::shared_ptr<TimeOptionView> TimeOptionView::create(const CGRect& frame) {
    auto view = std::shared_ptr<TimeOptionView>(new TimeOptionView(frame));
    view->build();
    return view;
}

TimeOptionView::TimeOptionView(const CGRect& frame) : UIView(frame) {}

// Selection shows through the per-state title colours and images. touchDown makes the choice as
// the finger lands rather than on release.
std::shared_ptr<RadioButton> TimeOptionView::makeRadio(const QString& title) {
    auto button = RadioButton::create();
    button->setTitle(title, UIControlState::normal);
    button->setTitleColor(palette::mutedText(), UIControlState::normal);
    button->setTitleColor(palette::accent(), UIControlState::selected);
    button->setImage(UIImage::imageNamed("edit_checkobx_unchecked"), UIControlState::normal);
    button->setImage(UIImage::imageNamed("edit_checkobx_checked"), UIControlState::selected);
    button->addTarget(std::static_pointer_cast<TimeOptionView>(shared_from_this()),
                      &TimeOptionView::radioClick, UIControlEvent::touchDown);
    addSubview(button);
    return button;
}

// Time buttons start empty and hidden; only setCustomTimeOpen(true) shows them.
std::shared_ptr<TimeButton> TimeOptionView::makeTimeButton(const QString& title) {
    auto button = TimeButton::create();
    button->tiltleLabel()->setText(title);
    button->setTime(std::nullopt);
    button->setHidden(true);
    addSubview(button);
    return button;
}

void TimeOptionView::build() {
    titleLabel_ = UILabel::create();
    titleLabel_->setText(QStringLiteral("选择时间"));
    titleLabel_->setFont(textfont::largeTitle());
    titleLabel_->setTextColor(palette::optionTitle());
    addSubview(titleLabel_);

    customTipLabel_ = UILabel::create();
    customTipLabel_->setText(QStringLiteral("自定义"));
    textstyle::mutedTitle().apply(*customTipLabel_);
    addSubview(customTipLabel_);

    switchView_ = UISwitch::create();
    addSubview(switchView_);

    allButton_ = makeRadio(QStringLiteral("全部"));
    sevenButton_ = makeRadio(QStringLiteral("近 7 日"));
    beginButton_ = makeTimeButton(QStringLiteral("开始时间"));
    endButton_ = makeTimeButton(QStringLiteral("结束时间"));

    const UIView* self = this;
    const UIView* title = titleLabel_.get();
    const UIView* all = allButton_.get();
    const UIView* begin = beginButton_.get();
    titleLabel_->makeConstraints([self](ConstraintMaker& m) {
        m.top().equalTo(self).offset(10);
        m.centerX().equalTo(self);
        m.height().equalTo(22);
    });
    customTipLabel_->makeConstraints([self](ConstraintMaker& m) {
        m.bottom().equalTo(self).offset(-10);
        m.leading().equalTo(self).offset(20);
    });
    switchView_->makeConstraints([self](ConstraintMaker& m) {
        m.trailing().equalTo(self).offset(-15);
        m.bottom().equalTo(self).offset(-10);
        // The switch has no intrinsic size of its own here.
        m.size().equalTo(UISwitch::defaultSize);
    });
    allButton_->makeConstraints([self, title](ConstraintMaker& m) {
        m.top().equalTo(title->bottomAnchor()).offset(5);
        m.leading().equalTo(self).offset(20);
        m.trailing().equalTo(self).offset(-10);
        m.height().equalTo(30);
    });
    sevenButton_->makeConstraints([self, all](ConstraintMaker& m) {
        m.top().equalTo(all->bottomAnchor());
        m.leading().equalTo(self).offset(20);
        m.trailing().equalTo(self).offset(-10);
        m.height().equalTo(30);
    });
    // The time pair has the same top as the radio pair, so the two overlap and only the hiding in
    // setCustomTimeOpen keeps one pair visible.
    beginButton_->makeConstraints([self, title](ConstraintMaker& m) {
        m.top().equalTo(title->bottomAnchor()).offset(5);
        m.leading().equalTo(self).offset(20);
        m.trailing().equalTo(self).offset(-15);
        m.height().equalTo(30);
    });
    endButton_->makeConstraints([self, begin](ConstraintMaker& m) {
        m.top().equalTo(begin->bottomAnchor());
        m.leading().equalTo(self).offset(20);
        m.trailing().equalTo(self).offset(-15);
        m.height().equalTo(30);
    });

    switchView_->addTarget(std::static_pointer_cast<TimeOptionView>(shared_from_this()),
                           &TimeOptionView::switchClick, UIControlEvent::touchUpInside);
    beginButton_->addTarget(std::static_pointer_cast<TimeOptionView>(shared_from_this()),
                            &TimeOptionView::beginButtonClick, UIControlEvent::touchUpInside);
    endButton_->addTarget(std::static_pointer_cast<TimeOptionView>(shared_from_this()),
                          &TimeOptionView::endButtonClick, UIControlEvent::touchUpInside);
}

// The handler takes no argument; the handler that runs tells which button was tapped.
void TimeOptionView::beginButtonClick(TimeButton&) {
    if (beginTimeHandler) beginTimeHandler();
}

void TimeOptionView::endButtonClick(TimeButton&) {
    if (endTimeHandler) endTimeHandler();
}

// Brings the switch and the shown pair in line with open, hiding one pair exactly when the other
// is shown.
void TimeOptionView::setCustomTimeOpen(bool open) {
    customTimeOpen_ = open;
    switchView_->setOn(open, false);
    allButton_->setHidden(open);
    sevenButton_->setHidden(open);
    beginButton_->setHidden(!open);
    endButton_->setHidden(!open);
}

// Only records the button: setSelected is not called, and an index other than 0 or 1 leaves the
// record unchanged.
void TimeOptionView::selectedRadioButtonIndex(int index) {
    if (index == 0)
        selectedButton_ = allButton_.get();
    else if (index == 1)
        selectedButton_ = sevenButton_.get();
}

void TimeOptionView::radioClick(RadioButton& sender) {
    // Tapping the selected option does nothing, so an option can't be cleared by tapping it again.
    if (&sender == selectedButton_) return;
    // For example, with "all" selected, tapping "seven" flips "all" off and "seven" on, records
    // "seven" and calls sevenTimeHandler.
    if (selectedButton_) selectedButton_->setSelected(!selectedButton_->isSelected());
    sender.setSelected(!sender.isSelected());
    selectedButton_ = &sender;
    if (&sender == allButton_.get()) {
        if (allTimeHandler) allTimeHandler();
    } else if (&sender == sevenButton_.get()) {
        if (sevenTimeHandler) sevenTimeHandler();
    }
}

void TimeOptionView::switchClick(UISwitch& sender) {
    const bool on = sender.isOn();
    // Turning off closes an open picker before the options come back.
    if (!on) endEditing(true);
    // The pairs swap before customTimeHandler runs, so the handler sees the panel already in its
    // new state.
    setCustomTimeOpen(on);
    if (customTimeHandler) customTimeHandler(on);
}
