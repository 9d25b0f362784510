#pragma once

#include "platform/ui/UIView.h"

#include <functional>
#include <memory>

class RadioButton;
class TimeButton;
class UILabel;
class UISwitch;

// A time-range filter: "全部" or "近 7 日", or with the switch on a custom
// range of two date fields in their place.
class TimeOptionView : public UIView {
public:
    using Handler = std::function<void()>;
    using CustomTimeHandler = std::function<void(bool on)>;

    // What initWithFrame: and initWithCoder: built: views are only made in code.
    static std::shared_ptr<TimeOptionView> create(const CGRect& frame = CGRect());

    UILabel* titleLabel() const { return titleLabel_.get(); }
    UILabel* customTipLabel() const { return customTipLabel_.get(); }
    UISwitch* switchView() const { return switchView_.get(); }
    RadioButton* allButton() const { return allButton_.get(); }
    RadioButton* sevenButton() const { return sevenButton_.get(); }
    TimeButton* beginButton() const { return beginButton_.get(); }
    TimeButton* endButton() const { return endButton_.get(); }
    RadioButton* selectedButton() const { return selectedButton_; }

    bool isCustomTimeOpen() const { return customTimeOpen_; }
    // Sets the switch and swaps which pair shows; calls no handler.
    void setCustomTimeOpen(bool open);
    // 0: all, 1: seven days; any other index changes nothing. The selected
    // looks stay as they are.
    void selectedRadioButtonIndex(int index);

    void radioClick(RadioButton& sender);
    void switchClick(UISwitch& sender);
    // A tap on a date field outside its text field.
    void beginButtonClick(TimeButton& sender);
    void endButtonClick(TimeButton& sender);

    Handler allTimeHandler;
    Handler sevenTimeHandler;
    Handler beginTimeHandler;
    Handler endTimeHandler;
    CustomTimeHandler customTimeHandler;

protected:
    explicit TimeOptionView(const CGRect& frame);

private:
    void build();
    std::shared_ptr<RadioButton> makeRadio(const QString& title);
    std::shared_ptr<TimeButton> makeTimeButton(const QString& title);

    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UILabel> customTipLabel_;
    std::shared_ptr<UISwitch> switchView_;
    std::shared_ptr<RadioButton> allButton_;
    std::shared_ptr<RadioButton> sevenButton_;
    std::shared_ptr<TimeButton> beginButton_;
    std::shared_ptr<TimeButton> endButton_;
    RadioButton* selectedButton_ = nullptr;
    bool customTimeOpen_ = false;
};
