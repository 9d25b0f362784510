/*
 * Shared helpers for the participation filter popups: the look of the panel and its pill buttons,
 * the cancel and confirm buttons along the panel's foot, and showing a popup in an alert. They
 * also move a TimeOptionView's state between the view and one group of MineAttendOption choices.
 * fillTimePanel loads the stored choices into the view. storeTimePanel writes them back without
 * checking anything itself; customRangeComplete is the separate check for a custom range.
 */
#include "space/popups/AttendOptionPanel.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UISwitch.h"
#include "widgets/AlertCard.h"
#include "widgets/FDAlertView.h"
#include "widgets/Palette.h"
#include "widgets/RadioButton.h"
#include "widgets/TextSizes.h"
#include "widgets/TimeButton.h"
#include "widgets/TimeOptionView.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"

namespace {

void styleAttendPill(UIButton& button) {
    button.setAdjustsImageWhenHighlighted(false);
    // The radius is half the frame's height, so the frame must be set before styling: a 40-high
    // button gets radius 20, a full pill.
    button.layer()->setCornerRadius(button.frame().size.height / 2);
    button.layer()->setBorderWidth(1);
    button.layer()->setBorderColor(palette::outline());
    button.setClipsToBounds(true);
    button.titleLabel()->setFont(textfont::title());
}

}  // namespace

void AttendOptionPanel::stylePanel(UIView& panel) {
    panel.layer()->setCornerRadius(10);
    panel.setClipsToBounds(true);
}

void AttendOptionPanel::styleCancelButton(UIButton& button) {
    styleAttendPill(button);
    button.setTitleColor(palette::cancelBlue(), UIControlState::normal);
    button.setTitle(QStringLiteral("取消"), UIControlState::normal);
}

void AttendOptionPanel::styleConfirmButton(UIButton& button) {
    styleAttendPill(button);
    button.setBackgroundImage(UIImageExtension::Image1PxWithColor(palette::accent()), UIControlState::normal);
    button.setTitleColor(palette::background(), UIControlState::normal);
    button.setTitle(QStringLiteral("确认"), UIControlState::normal);
}

std::pair<std::shared_ptr<UIButton>, std::shared_ptr<UIButton>> AttendOptionPanel::addFootButtons(
    UIView& panel, const ButtonAction& cancel, const ButtonAction& confirm) {
    const CGFloat w = panel.frame().size.width;
    const CGFloat h = panel.frame().size.height;
    // Two buttons with 20 at each side and 15 between them: a 280-wide panel gives (280 − 55) / 2
    // = 112.5. Cancel sits at x 20, confirm at x 147.5, both at y h − 60, which leaves 20 below.
    const CGFloat buttonWidth = (w - 40 - 15) / 2;
    auto make = [&panel](const CGRect& frame, const ButtonAction& action) {
        auto button = UIButton::create(frame);
        button->addTarget(
            button,
            [action](UIControl& sender) {
                // An empty action makes the tap do nothing; the sender is passed on as the button.
                if (action) action(static_cast<UIButton&>(sender));
            },
            UIControlEvent::touchUpInside);
        panel.addSubview(button);
        return button;
    };
    return {make(CGRect(20, h - 60, buttonWidth, 40), cancel),
            make(CGRect(20 + buttonWidth + 15, h - 60, buttonWidth, 40), confirm)};
}

std::shared_ptr<FDAlertView> AttendOptionPanel::showInAlert(const std::shared_ptr<UIView>& popup,
                                                            std::function<void()>& cancelHandler,
                                                            std::function<void()>& confirmHandler,
                                                            std::function<void()> confirmed) {
    return AlertCard::show(popup, [&](const AlertCard::Close& close) {
        // Cancel becomes the alert's close itself.
        cancelHandler = close;
        // Confirm closes the alert first and then runs confirmed, when it is set.
        confirmHandler = [close, confirmed = std::move(confirmed)] {
            close();
            if (confirmed) confirmed();
        };
    });
}

void AttendOptionPanel::fillTimePanel(TimeOptionView& panel, MineAttendOption::Group group) {
    const bool all = MineAttendOption::timeAllChecked(group);
    const bool seven = MineAttendOption::timeSevenChecked(group);
    panel.allButton()->setSelected(all);
    // All time wins when both radios are on. When neither is on, the radio index is left as it
    // was.
    if (all)
        panel.selectedRadioButtonIndex(0);
    else if (seven)
        panel.selectedRadioButtonIndex(1);
    panel.sevenButton()->setSelected(seven);
    panel.beginButton()->setTime(MineAttendOption::timeBeginDate(group));
    panel.endButton()->setTime(MineAttendOption::timeEndDate(group));
    panel.setCustomTimeOpen(MineAttendOption::customTimeChecked(group));
}

bool AttendOptionPanel::customRangeComplete(TimeOptionView& panel) {
    // With the switch off, the days are not looked at. The begin day is checked first, so at most
    // one toast shows.
    if (!panel.switchView()->isOn()) return true;
    if (!panel.beginButton()->time()) {
        TipLabel::showToastWithMessage(QStringLiteral("请输入开始时间"), 1.0f, TipLabel::locationMiddle);
        return false;
    }
    if (!panel.endButton()->time()) {
        TipLabel::showToastWithMessage(QStringLiteral("请输入结束时间"), 1.0f, TipLabel::locationMiddle);
        return false;
    }
    return true;
}

void AttendOptionPanel::storeTimePanel(TimeOptionView& panel, MineAttendOption::Group group) {
    MineAttendOption::setTimeAllChecked(group, panel.allButton()->isSelected());
    MineAttendOption::setTimeSevenChecked(group, panel.sevenButton()->isSelected());
    // Both days are stored even when the switch is off.
    MineAttendOption::setTimeBeginDate(group, panel.beginButton()->time());
    MineAttendOption::setTimeEndDate(group, panel.endButton()->time());
    MineAttendOption::setCustomTimeChecked(group, panel.switchView()->isOn());
}
