#include "shell/contracts/SharePanel.h"

#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UIView.h"

SharePanel::Made SharePanel::make(double width) {
    auto view = TypeRegistry::create<UIView>(typeName());
    auto* panel = dynamic_cast<SharePanel*>(view.get());
    if (!panel) return {};
    CGRect frame = view->frame();
    frame.size.width = width;
    view->setFrame(frame);
    panel->layoutUI();
    return {view, panel};
}
