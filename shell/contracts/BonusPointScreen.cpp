#include "shell/contracts/BonusPointScreen.h"

#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UIView.h"

std::shared_ptr<UIView> BonusPointScreen::bonusPointView() {
    auto view = TypeRegistry::create<UIView>(typeName());
    if (!dynamic_cast<BonusPointScreen*>(view.get())) return nullptr;
    return view;
}
