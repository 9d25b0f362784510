#pragma once

class UIButton;

// The two buttons the intimacy popups end with: "取消" outlined in grey with
// a blue title, "确认" filled with the accent and a white title; both fully
// rounded, system 18, no dimming when pressed.
class IntimacyPopupStyle {
public:
    static void styleCancelButton(UIButton& button);
    static void styleConfirmButton(UIButton& button);
};
