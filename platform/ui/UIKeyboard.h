#pragma once
#include "platform/geometry/CGRect.h"

#include <QtCore/QVariant>

#include <memory>

class Notification;
class QInputMethodEvent;
class QKeyEvent;
class UIResponder;
class UIView;
class WindowHost;

// Posted on the default centre with no object. Their user info holds the
// frames (QRectF, window coordinates) under the two frame keys, the duration
// (double, seconds) and the animation curve (int).
inline constexpr char UIKeyboardWillShowNotification[] = "UIKeyboardWillShowNotification";
inline constexpr char UIKeyboardDidShowNotification[] = "UIKeyboardDidShowNotification";
inline constexpr char UIKeyboardWillHideNotification[] = "UIKeyboardWillHideNotification";
inline constexpr char UIKeyboardDidHideNotification[] = "UIKeyboardDidHideNotification";
inline constexpr char UIKeyboardFrameBeginUserInfoKey[] = "UIKeyboardFrameBeginUserInfoKey";
inline constexpr char UIKeyboardFrameEndUserInfoKey[] = "UIKeyboardFrameEndUserInfoKey";
inline constexpr char UIKeyboardAnimationDurationUserInfoKey[] = "UIKeyboardAnimationDurationUserInfoKey";
inline constexpr char UIKeyboardAnimationCurveUserInfoKey[] = "UIKeyboardAnimationCurveUserInfoKey";

// The emulated keyboard. Linux has no soft keyboard, so when a responder that
// shows the keyboard (a text input, or any responder with an input view)
// becomes first responder, a keyboard area slides up from the bottom of its
// window: the responder's input view, or the system keyboard stand-in (216 pt,
// a drawing of keys that can be tapped), with its input accessory view on
// top. It posts will-show before it moves and did-show when it is up; on
// resign will-hide and did-hide. Moving straight to another input posts
// will-show again with the new frame, and no hide.
//
// The area is the topmost subview of the window while it is up and is
// removed once hidden.
class UIKeyboard {
public:
    static constexpr CGFloat standardHeight = 216;
    static constexpr double animationDuration = 0.25;
    static constexpr int animationCurve = 7;

    // Readers of the notifications' user info.
    static CGRect frameBegin(const Notification& note);
    static CGRect frameEnd(const Notification& note);
    static double duration(const Notification& note);
    static int curve(const Notification& note);

    // Up, or on its way up (from will-show until will-hide).
    static bool isVisible();
    // The keyboard area's final frame in window coordinates (input view plus
    // accessory); null while hidden.
    static CGRect frame();
    // The area on screen (null when none): accessory and input view inside.
    static std::shared_ptr<UIView> view();
    // Where the system keyboard's return key is drawn, in its window's
    // coordinates; null unless that keyboard is up (a finger taps it there).
    static CGRect returnKeyFrame();

    // Host input: keys and input-method events for the first responder. True
    // when something took them.
    static bool handleKey(QKeyEvent& event);
    static bool handleInputMethod(QInputMethodEvent& event);
    // Sends the host's keys, input-method events and the input method's
    // queries here; from then on the desktop's input method follows the
    // first responder.
    static void install(WindowHost& host);
    // The answer to an input method's query for the first responder (invalid:
    // none).
    static QVariant inputMethodQuery(Qt::InputMethodQuery query);

    // Groups first-responder changes: the keyboard follows the first
    // responder once the outermost transition ends, after the inputs'
    // own begin and end callbacks.
    class Transition {
    public:
        Transition();
        ~Transition();
        Transition(const Transition&) = delete;
        Transition& operator=(const Transition&) = delete;
    };

    // The input views of the first responder changed.
    static void reload();
    // Drops the keyboard at once without notifications (test isolation).
    static void reset();

private:
    static void update(bool force);
};
