#pragma once
#include "platform/geometry/CGFloat.h"
#include "platform/ui/UIButton.h"

#include <memory>

class UIImageView;
class UIView;

// What the intimacy popups share: the role's round photo on top and the two
// buttons they end with, "取消" outlined in grey with a blue title, "确认"
// filled with the accent and a white title; both fully rounded, system 18,
// no dimming when pressed.
class IntimacyPopupStyle {
public:
    static void styleCancelButton(UIButton& button);
    static void styleConfirmButton(UIButton& button);
    // Both, where the card has them.
    static void styleButtons(UIButton* cancel, UIButton* confirm);
    // The photo a circle its own width across.
    static void roundPhoto(UIImageView* photo);

    // The two buttons side by side along the bottom of `card`, `inset` from
    // its edges and from each other, `height` tall, added to it. Their taps
    // go to the card's cancelClick() and confirmClick() while it lives.
    struct Buttons {
        std::shared_ptr<UIButton> cancel;
        std::shared_ptr<UIButton> confirm;
    };
    template <class Card>
    static Buttons addButtons(const std::shared_ptr<Card>& card, CGFloat inset, CGFloat height) {
        Buttons buttons = makeButtons(*card, inset, height);
        buttons.cancel->addTarget(card, &Card::cancelClick, UIControlEvents(UIControlEvent::touchUpInside));
        buttons.confirm->addTarget(card, &Card::confirmClick, UIControlEvents(UIControlEvent::touchUpInside));
        return buttons;
    }

private:
    static Buttons makeButtons(UIView& card, CGFloat inset, CGFloat height);
};
