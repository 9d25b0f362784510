#include "shell/contracts/SliderScreen.h"

#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UIView.h"

std::shared_ptr<UIView> SliderScreen::sliderView() {
    auto view = TypeRegistry::create<UIView>(typeName());
    if (!dynamic_cast<SliderScreen*>(view.get())) return nullptr;
    return view;
}
