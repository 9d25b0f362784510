/*
 * Makes the sheet registered by name, gives its view the frame, and builds its items from the
 * weakly held data source.
 */
#include "shell/contracts/ShareSheet.h"

#include "platform/ui/UIView.h"
#include "shell/contracts/NamedScreen.h"

ShareSheet::Made ShareSheet::make(const CGRect& frame, std::weak_ptr<ShareSheetDataSource> dataSource) {
    auto [view, sheet] = NamedScreen<ShareSheet, UIView>::make();
    if (!sheet) return {};
    view->setFrame(frame);
    sheet->reloadWithDataSource(std::move(dataSource));
    return {view, sheet};
}
