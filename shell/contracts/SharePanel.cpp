/*
 * Makes the panel registered by name and lays it out at the width it is given.
 */
#include "shell/contracts/SharePanel.h"

#include "platform/ui/UIView.h"
#include "shell/contracts/NamedScreen.h"

SharePanel::Made SharePanel::make(double width) {
    auto [view, panel] = NamedScreen<SharePanel, UIView>::make();
    if (!panel) return {};
    // Only the width changes. The made view's origin is kept, and its height stays until layoutUI
    // fits it.
    CGRect frame = view->frame();
    frame.size.width = width;
    view->setFrame(frame);
    panel->layoutUI();
    return {view, panel};
}
