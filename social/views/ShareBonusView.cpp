/*
 * Lays out the honour card's share sheet: one three-column grid of the share targets left after
 * filtering by client type, with the back button placed under it through ShareSlideSheet. Each
 * layoutUI replaces the grid. A tap maps the title back to a client type for
 * selectedClientTypeBlock, and does nothing when that block is unset.
 */
#include "social/views/ShareBonusView.h"

#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIFont.h"
#include "social/ShareClientTool.h"
#include "social/views/ShrareToolView.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"

std::shared_ptr<ShareBonusView> ShareBonusView::create(const CGRect& frame) {
    auto view = std::shared_ptr<ShareBonusView>(new ShareBonusView(frame));
    view->layoutUI();
    return view;
}

ShareBonusView::ShareBonusView(const CGRect& frame) : ShareSlideSheet(frame) {}

void ShareBonusView::layoutUI() {
    setBackgroundColor(palette::rowDivider());
    QStringList titles;
    // Only the public targets: the friend-to-friend ones are left out.
    for (const QString& title : ShareClientTool::clientTitlesForShare()) {
        const quint64 type = ShareClientTool::clientTypeWithTitle(title);
        if (type != 1 && type != 4) titles << title;
    }
    if (grid_) grid_->removeFromSuperview();
    // The grid sits at the top (y 0) across the full width, with items 50 wide and 70 high.
    grid_ =
        ShrareToolView::initWithFrame(CGRect(0, 0, frame().size.width, 0), 3, UIEdgeInsets(10, 30, 10, 30),
                                      titles, titles, textfont::body(), 70, 50);
    grid_->selectedBlockWithTitle = weakGuard(sharedView(), [this](const QString& title) {
        if (selectedClientTypeBlock) selectedClientTypeBlock(ShareClientTool::clientTypeWithTitle(title));
    });
    addSubview(grid_);
    // The back button goes 10 below the grid's fitted bottom, so it follows however many rows the
    // filtered list needs.
    placeBackButton(grid_->frame().maxY() + 10);
}
