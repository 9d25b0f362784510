/*
 * Creates the popup by its registered name, giving null when none is registered.
 */
#include "shell/contracts/BonusPointScreen.h"

#include "platform/ui/UIView.h"
#include "shell/contracts/NamedScreen.h"

std::shared_ptr<UIView> BonusPointScreen::bonusPointView() {
    return NamedScreen<BonusPointScreen, UIView>::make().object;
}
