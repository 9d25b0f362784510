#include "shell/contracts/HonourGuideScreen.h"

#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UIView.h"

bool HonourGuideScreen::alertGuide(const QString& imageName, const QString& tipText,
                                   const UIColor& tipTextColor, const UIColor& backgroundColor) {
    auto view = TypeRegistry::create<UIView>(typeName());
    auto* guide = dynamic_cast<HonourGuideScreen*>(view.get());
    if (!guide) return false;
    guide->alertGuideViewWithImageName(imageName, tipText, tipTextColor, backgroundColor);
    return true;
}
