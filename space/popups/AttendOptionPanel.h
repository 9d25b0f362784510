#pragma once

#include "platform/foundation/WeakGuard.h"
#include "space/MineAttendOption.h"

#include <functional>
#include <memory>
#include <utility>

class FDAlertView;
class TimeOptionView;
class UIButton;
class UIView;

// What the participation filter popups share: the look of their panel and
// pill buttons, and moving a time panel's state from and to one group of
// stored choices.
class AttendOptionPanel {
public:
    static void stylePanel(UIView& panel);
    // Outlined pill, blue title "取消".
    static void styleCancelButton(UIButton& button);
    // Red pill, white title "确认".
    static void styleConfirmButton(UIButton& button);
    // The cancel and confirm buttons side by side along the panel's foot,
    // added to it; the actions get the tapped button.
    using ButtonAction = std::function<void(UIButton&)>;
    static std::pair<std::shared_ptr<UIButton>, std::shared_ptr<UIButton>> addFootButtons(
        UIView& panel, const ButtonAction& cancel, const ButtonAction& confirm);
    // The same, tapping the panel's own members while it lives.
    template <class Panel>
    static std::pair<std::shared_ptr<UIButton>, std::shared_ptr<UIButton>> addFootButtons(
        Panel& panel, void (Panel::*cancel)(UIButton&), void (Panel::*confirm)(UIButton&)) {
        const auto owner = panel.shared_from_this();
        auto member = [&](void (Panel::*action)(UIButton&)) {
            return weakGuard(owner, [p = &panel, action](UIButton& sender) { (p->*action)(sender); });
        };
        return addFootButtons(static_cast<UIView&>(panel), member(cancel), member(confirm));
    }
    // Shows `popup` in an alert: its cancel (`cancelHandler`) hides the
    // alert, its confirm (`confirmHandler`) hides it and then runs
    // `confirmed`. Answers the alert shown.
    static std::shared_ptr<FDAlertView> showInAlert(const std::shared_ptr<UIView>& popup,
                                                    std::function<void()>& cancelHandler,
                                                    std::function<void()>& confirmHandler,
                                                    std::function<void()> confirmed);

    // The radios' selected states, the current radio (all time when on, else
    // seven days when on), the two days and the switch, from the group.
    static void fillTimePanel(TimeOptionView& panel, MineAttendOption::Group group);
    // With the switch on both days are needed: a missing one shows its toast
    // and answers false.
    static bool customRangeComplete(TimeOptionView& panel);
    // Stores the radios, the days (also with the switch off) and the switch.
    static void storeTimePanel(TimeOptionView& panel, MineAttendOption::Group group);
};
