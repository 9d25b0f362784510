/*
 * Makes the sheet registered under ShareBonusSheet's name, gives its view the frame and runs
 * layoutUI before returning both pointers.
 */
#include "shell/contracts/ShareBonusSheet.h"

#include "platform/ui/UIView.h"
#include "shell/contracts/NamedScreen.h"

ShareBonusSheet::Made ShareBonusSheet::make(const CGRect& frame) {
    auto [view, sheet] = NamedScreen<ShareBonusSheet, UIView>::make();
    if (!sheet) return {};
    view->setFrame(frame);
    sheet->layoutUI();
    return {view, sheet};
}
