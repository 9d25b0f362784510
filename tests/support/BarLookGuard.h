#pragma once
// Keeps the app-wide bar look across one test. The shell sets its theme once
// per process; a fixture that clears the look for the kit's defaults (or sets
// the theme itself) would otherwise leave every later test in the process
// with bars it did not expect, so its outcome would hang on the test order.
#include "platform/ui/NSTextAttributes.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UINavigationBar.h"

#include <array>

class BarLookGuard {
public:
    BarLookGuard() : bar_(UINavigationBar::appearance()) {
        for (std::size_t i = 0; i < kStates.size(); ++i)
            items_[i] = UIBarButtonItem::appearanceTitleTextAttributes(kStates[i]);
    }
    ~BarLookGuard() {
        UINavigationBar::appearance() = bar_;
        UIBarButtonItem::resetAppearance();
        for (std::size_t i = 0; i < kStates.size(); ++i)
            UIBarButtonItem::setAppearanceTitleTextAttributes(items_[i], kStates[i]);
    }
    BarLookGuard(const BarLookGuard&) = delete;
    BarLookGuard& operator=(const BarLookGuard&) = delete;

private:
    static constexpr std::array<UIControlState, 4> kStates{
        UIControlState::normal, UIControlState::highlighted, UIControlState::disabled,
        UIControlState::selected};
    UINavigationBar::Appearance bar_;
    std::array<NSTextAttributes, kStates.size()> items_;
};
