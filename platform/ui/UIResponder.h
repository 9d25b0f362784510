#pragma once
#include <memory>
#include <vector>

class UITouch;
class UIEvent;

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

protected:
    UIResponder() = default;
};
