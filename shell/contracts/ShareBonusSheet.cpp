#include "shell/contracts/ShareBonusSheet.h"

#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UIView.h"

ShareBonusSheet::Made ShareBonusSheet::make(const CGRect& frame) {
    auto view = TypeRegistry::create<UIView>(typeName());
    auto* sheet = dynamic_cast<ShareBonusSheet*>(view.get());
    if (!sheet) return {};
    view->setFrame(frame);
    sheet->layoutUI();
    return {view, sheet};
}
