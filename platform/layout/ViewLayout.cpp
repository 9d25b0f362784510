/*
 * Ties each ViewLayout to its view and clears that link on destruction.
 */
#include "platform/layout/ViewLayout.h"

#include "platform/layout/LayoutConstraint.h"

ViewLayout::ViewLayout(UIView* view) : item(std::make_shared<LayoutItemRef>()) {
    item->view = view;
}

ViewLayout::~ViewLayout() {
    item->view = nullptr;
}
