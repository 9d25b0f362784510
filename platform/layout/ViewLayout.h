#pragma once

#include "platform/layout/LayoutTypes.h"

#include <memory>
#include <vector>

class LayoutConstraint;

// A view as constraints see it: cleared when the view goes, so constraints
// that outlive a view let go of it safely (even ones made in a constructor,
// before the view has an owner).
struct LayoutItemRef {
    UIView* view = nullptr;
};

// The constraint state a view carries once it takes part in constraint layout.
struct ViewLayout {
    explicit ViewLayout(UIView* view);
    ~ViewLayout();
    ViewLayout(const ViewLayout&) = delete;
    ViewLayout& operator=(const ViewLayout&) = delete;

    std::shared_ptr<LayoutItemRef> item;
    // Installed with this view as first item, in the order they were added.
    std::vector<std::shared_ptr<LayoutConstraint>> constraints;
    // Frame comes from constraints (set by the builder), not kept as a box.
    bool usesConstraints = false;
    UILayoutPriority hugging[2] = {UILayoutPriorityDefaultLow, UILayoutPriorityDefaultLow};
    UILayoutPriority compression[2] = {UILayoutPriorityDefaultHigh, UILayoutPriorityDefaultHigh};
};
