#include "shell/contracts/ShareGrid.h"

#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UIView.h"

ShareGrid::Made ShareGrid::make(const CGRect& frame, const Layout& layout) {
    auto view = TypeRegistry::create<UIView>(typeName());
    auto* grid = dynamic_cast<ShareGrid*>(view.get());
    if (!grid) return {};
    view->setFrame(frame);
    grid->fill(layout);
    return {view, grid};
}
