/*
 * Makes the intimacy popup by name, then builds it, shows it and selects its tab, in that order.
 */
#include "shell/contracts/IntimacyTipScreen.h"

#include "platform/ui/UIView.h"
#include "shell/contracts/NamedScreen.h"

bool IntimacyTipScreen::open(const CGRect& frame, long index) {
    auto [view, tip] = NamedScreen<IntimacyTipScreen, UIView>::make();
    if (!tip) return false;
    tip->initWithFrame(frame);
    tip->alertView();
    tip->selectedIdex(index);
    return true;
}
