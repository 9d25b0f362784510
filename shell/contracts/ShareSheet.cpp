#include "shell/contracts/ShareSheet.h"

#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UIView.h"

ShareSheet::Made ShareSheet::make(const CGRect& frame, std::weak_ptr<ShareSheetDataSource> dataSource) {
    auto view = TypeRegistry::create<UIView>(typeName());
    auto* sheet = dynamic_cast<ShareSheet*>(view.get());
    if (!sheet) return {};
    view->setFrame(frame);
    sheet->reloadWithDataSource(std::move(dataSource));
    return {view, sheet};
}
