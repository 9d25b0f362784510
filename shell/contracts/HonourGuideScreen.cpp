/*
 * Opens the badge guide through the type registry by name, so a caller needs only this face.
 */
#include "shell/contracts/HonourGuideScreen.h"

#include "platform/ui/UIView.h"
#include "shell/contracts/NamedScreen.h"

bool HonourGuideScreen::alertGuide(const QString& imageName, const QString& tipText,
                                   const UIColor& tipTextColor, const UIColor& backgroundColor) {
    auto [view, guide] = NamedScreen<HonourGuideScreen, UIView>::make();
    // Nothing registered answers the face, so nothing is shown.
    if (!guide) return false;
    guide->alertGuideViewWithImageName(imageName, tipText, tipTextColor, backgroundColor);
    return true;
}
