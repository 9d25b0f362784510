#pragma once

// The light vocabulary of constraint layout, shared by UIView.h and the
// builder. Priorities run 1...1000; 1000 is required.
using UILayoutPriority = float;
inline constexpr UILayoutPriority UILayoutPriorityRequired = 1000;
inline constexpr UILayoutPriority UILayoutPriorityDefaultHigh = 750;
inline constexpr UILayoutPriority UILayoutPriorityDefaultLow = 250;
inline constexpr UILayoutPriority UILayoutPriorityFittingSizeLevel = 50;

enum class UILayoutConstraintAxis { horizontal, vertical };

// Leading and trailing are left and right (text runs left to right).
enum class NSLayoutAttribute {
    notAnAttribute,
    left,
    right,
    top,
    bottom,
    leading,
    trailing,
    width,
    height,
    centerX,
    centerY,
};

enum class NSLayoutRelation { lessThanOrEqual, equal, greaterThanOrEqual };

class UIView;

// One attribute of one view: what the right-hand side of a constraint names.
struct LayoutAnchor {
    const UIView* view = nullptr;
    NSLayoutAttribute attribute = NSLayoutAttribute::notAnAttribute;
};
