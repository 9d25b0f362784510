#include "shell/contracts/IntimacyTipScreen.h"

#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UIView.h"

bool IntimacyTipScreen::open(const CGRect& frame, long index) {
    auto view = TypeRegistry::create<UIView>(typeName());
    auto* tip = dynamic_cast<IntimacyTipScreen*>(view.get());
    if (!tip) return false;
    tip->initWithFrame(frame);
    tip->alertView();
    tip->selectedIdex(index);
    return true;
}
