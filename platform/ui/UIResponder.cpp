/*
 * Keeps the first responder in one process-wide weak slot. becomeFirstResponder asks the current
 * holder to resign before taking the slot, and a destroyed responder just leaves the slot empty.
 * The touch methods forward to nextResponder.
 */
#include "platform/ui/UIResponder.h"

#include "platform/ui/UIKeyboard.h"

namespace {
std::weak_ptr<UIResponder>& firstResponderSlot() {
    static std::weak_ptr<UIResponder> slot;
    return slot;
}
}  // namespace

UIResponder::~UIResponder() = default;

void UIResponder::touchesBegan(const UITouches& touches, UIEvent* event) {
    if (auto next = nextResponder()) next->touchesBegan(touches, event);
}

void UIResponder::touchesMoved(const UITouches& touches, UIEvent* event) {
    if (auto next = nextResponder()) next->touchesMoved(touches, event);
}

void UIResponder::touchesEnded(const UITouches& touches, UIEvent* event) {
    if (auto next = nextResponder()) next->touchesEnded(touches, event);
}

void UIResponder::touchesCancelled(const UITouches& touches, UIEvent* event) {
    if (auto next = nextResponder()) next->touchesCancelled(touches, event);
}

bool UIResponder::becomeFirstResponder() {
    // Already holding the slot counts as success, with no keyboard change.
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    // One keyboard change for the whole hand-over: moving straight to another
    // input shows the keyboard again instead of hiding it in between.
    UIKeyboard::Transition transition;
    if (auto current = firstResponderSlot().lock()) {
        // If the current holder refuses to resign, this responder does not take over and the
        // holder keeps the slot.
        if (!current->resignFirstResponder()) return false;
    }
    // weak_from_this is empty for an object not owned by a shared_ptr, and then isFirstResponder
    // stays false.
    firstResponderSlot() = weak_from_this();
    return true;
}

bool UIResponder::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    if (!canResignFirstResponder()) return false;
    UIKeyboard::Transition transition;
    firstResponderSlot().reset();
    return true;
}

void UIResponder::reloadInputViews() {
    // Only the current first responder reloads the keyboard.
    if (isFirstResponder()) UIKeyboard::reload();
}

bool UIResponder::isFirstResponder() const {
    auto current = firstResponderSlot().lock();
    return current && current.get() == this;
}

std::shared_ptr<UIResponder> UIResponder::currentFirstResponder() {
    return firstResponderSlot().lock();
}
