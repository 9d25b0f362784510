/*
 * Makes the grid registered by name, sets its view's frame, then fills it so its buttons are laid
 * out before it is returned.
 */
#include "shell/contracts/ShareGrid.h"

#include "platform/ui/UIView.h"
#include "shell/contracts/NamedScreen.h"

ShareGrid::Made ShareGrid::make(const CGRect& frame, const Layout& layout) {
    auto [view, grid] = NamedScreen<ShareGrid, UIView>::make();
    if (!grid) return {};
    view->setFrame(frame);
    grid->fill(layout);
    return {view, grid};
}
