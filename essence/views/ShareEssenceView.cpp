/*
 * Builds the essence picture's share sheet from the top down, at the width of its frame. Each
 * element is placed just below the previous one: the tip label, the grid of share clients, the
 * save button, and finally the sheet's back button. The grid reports a tapped title, which the
 * captured ShareClients maps to a client type for selectedClientTypeBlock. Save runs saveBlock and
 * then closes the sheet.
 */
#include "essence/views/ShareEssenceView.h"

#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "shell/contracts/ShareClients.h"
#include "shell/contracts/ShareGrid.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

namespace {}

std::shared_ptr<ShareEssenceView> ShareEssenceView::create(const CGRect& frame) {
    auto view = std::shared_ptr<ShareEssenceView>(new ShareEssenceView(frame));
    view->layoutUI();
    return view;
}

ShareEssenceView::ShareEssenceView(const CGRect& frame) : ShareSlideSheet(frame) {}

void ShareEssenceView::layoutUI() {
    setBackgroundColor(palette::background());
    const CGFloat width = frame().size.width;
    // The 30 pt side insets used here are repeated by the save button.
    tipLabel_ = UILabel::create(CGRect(30, 20, width - 60, 15));
    textstyle::softBody().apply(*tipLabel_);
    tipLabel_->setText(QStringLiteral("分享到:"));
    addSubview(tipLabel_);

    auto clients = ShareClients::make();
    // Without clients the grid gets an empty title list.
    const QStringList titles = clients ? clients->titles() : QStringList();
    // The grid is 3 columns with 10/30 insets. Its 300 pt height is only a starting frame, since
    // its maxY is read back below.
    auto made = ShareGrid::make(CGRect(0, tipLabel_->frame().maxY(), width, 300),
                                {3, UIEdgeInsets(10, 30, 10, 30), titles, titles, textfont::body(), 70, 50});
    // If no grid is made, the save button falls back to sitting just under the tip label.
    CGFloat gridBottom = tipLabel_->frame().maxY();
    if (made.grid) {
        grid_ = made.view;
        // The clients object is captured by value, so typeOfTitle stays usable after layoutUI
        // returns.
        std::shared_ptr<ShareClients> table = clients;
        made.grid->selectedBlockWithTitle = weakGuard(sharedView(), [this, table](const QString& title) {
            if (selectedClientTypeBlock && table) selectedClientTypeBlock(table->typeOfTitle(title));
        });
        addSubview(grid_);
        gridBottom = grid_->frame().maxY();
    }

    saveButton_ = UIButton::create(CGRect(30, gridBottom + 10, width - 60, 40));
    saveButton_->setBackgroundColor(palette::background());
    saveButton_->layer()->setBorderWidth(0.5);
    saveButton_->layer()->setBorderColor(palette::alertMessage());
    saveButton_->layer()->setCornerRadius(5);
    saveButton_->setTitle(QStringLiteral("保存到手机"), UIControlState::normal);
    saveButton_->setTitleColor(palette::accent(), UIControlState::normal);
    saveButton_->setAdjustsImageWhenHighlighted(false);
    saveButton_->addTarget(std::static_pointer_cast<ShareEssenceView>(sharedView()),
                           &ShareEssenceView::saveButtonClick,
                           UIControlEvents(UIControlEvent::touchUpInside));
    addSubview(saveButton_);

    // The back button goes 10 pt under the save button and gets the same thin border.
    placeBackButton(saveButton_->frame().maxY() + 10);
    backButton()->layer()->setBorderWidth(0.5);
    backButton()->layer()->setBorderColor(palette::alertMessage());
}

// The block runs before the sheet closes.
void ShareEssenceView::saveButtonClick() {
    if (saveBlock) saveBlock();
    closeSheet();
}
