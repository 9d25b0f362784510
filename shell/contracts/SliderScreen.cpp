/*
 * Makes the slider control registered by name and returns only its view, dropping the contract
 * pointer.
 */
#include "shell/contracts/SliderScreen.h"

#include "platform/ui/UIView.h"
#include "shell/contracts/NamedScreen.h"

std::shared_ptr<UIView> SliderScreen::sliderView() {
    return NamedScreen<SliderScreen, UIView>::make().object;
}
