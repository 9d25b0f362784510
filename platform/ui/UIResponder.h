#pragma once
#include <memory>
#include <vector>

class UITouch;
class UIEvent;
class UIView;

using UITouches = std::vector<std::shared_ptr<UITouch>>;

// An object in the responder chain: view -> its controller (for a root view)
// -> superview -> ... -> window -> application. The four touch methods pass
// the touches to the next responder unless overridden.
class UIResponder : public std::enable_shared_from_this<UIResponder> {
public:
    virtual ~UIResponder();
    UIResponder(const UIResponder&) = delete;
    UIResponder& operator=(const UIResponder&) = delete;

    virtual std::shared_ptr<UIResponder> nextResponder() const { return nullptr; }

    virtual void touchesBegan(const UITouches& touches, UIEvent* event);
    virtual void touchesMoved(const UITouches& touches, UIEvent* event);
    virtual void touchesEnded(const UITouches& touches, UIEvent* event);
    virtual void touchesCancelled(const UITouches& touches, UIEvent* event);

    // First responder (text input builds on this). Only one object at a time.
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    static std::shared_ptr<UIResponder> currentFirstResponder();

    // Input views. While a responder that shows the keyboard is first
    // responder, the emulated keyboard area shows its input view (or the
    // system keyboard stand-in) with its accessory view above.
    virtual std::shared_ptr<UIView> inputView() const { return nullptr; }
    virtual std::shared_ptr<UIView> inputAccessoryView() const { return nullptr; }
    // Text inputs and responders with an input view.
    virtual bool showsKeyboard() const { return inputView() != nullptr; }
    // Shows the current input views again after they were changed.
    void reloadInputViews();

protected:
    UIResponder() = default;
};
