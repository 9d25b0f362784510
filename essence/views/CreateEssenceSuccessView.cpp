/*
 * Builds the success popup with fixed frames computed from the width at creation, and shows or
 * hides it through BottomSlide. Each row takes its y from the previous view's maxY, so the rows
 * stack in the order they are made. The platform grid is built from the ShareClients titles. A
 * tapped title is mapped back to a client type and passed to selectedClientTypeBlock while the
 * popup stays open. "完成" closes the popup and then runs completeBlock, while coverViewTap only
 * closes it.
 */
#include "essence/views/CreateEssenceSuccessView.h"

#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "shell/contracts/ShareClients.h"
#include "shell/contracts/ShareGrid.h"
#include "widgets/BottomSlide.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"

std::shared_ptr<CreateEssenceSuccessView> CreateEssenceSuccessView::create(const CGRect& frame) {
    auto view = std::shared_ptr<CreateEssenceSuccessView>(new CreateEssenceSuccessView(frame));
    view->layoutUI();
    return view;
}

CreateEssenceSuccessView::CreateEssenceSuccessView(const CGRect& frame) : UIView(frame) {}

void CreateEssenceSuccessView::layoutUI() {
    setBackgroundColor(palette::background());
    // Every frame below is computed from this width once; a frame set after create does not move
    // them.
    const CGFloat width = frame().size.width;

    // A 50 by 50 button at the top right, 20 from the top.
    completeButton_ = UIButton::create(CGRect(width - 50, 20, 50, 50));
    completeButton_->setTitle(QStringLiteral("完成"), UIControlState::normal);
    completeButton_->setTitleColor(palette::secondaryText(), UIControlState::normal);
    completeButton_->setAdjustsImageWhenHighlighted(false);
    completeButton_->addTarget(std::static_pointer_cast<CreateEssenceSuccessView>(sharedView()),
                               &CreateEssenceSuccessView::completeButtonClick,
                               UIControlEvents(UIControlEvent::touchUpInside));
    addSubview(completeButton_);

    auto picture = UIImageView::create(CGRect(0, 80, 50, 50));
    picture->setImage(PictureOrPlaceholder::named(QStringLiteral("createEssenceSuccess"), CGSize(50, 50)));
    // Only x changes: the picture is centred horizontally and keeps its centre y of 80 + 25 = 105.
    picture->setCenter(CGPoint(width / 2, picture->center().y));
    addSubview(picture);

    auto label = [&](const QString& text, CGFloat y, CGFloat height, CGFloat size,
                     NSTextAlignment alignment) {
        auto l = UILabel::create(CGRect(30, y, width - 60, height));
        l->setText(text);
        l->setFont(UIFont::systemFontOfSize(size));
        l->setTextColor(palette::secondaryText());
        l->setTextAlignment(alignment);
        addSubview(l);
        return l;
    };
    auto made =
        label(QStringLiteral("生成成功"), picture->frame().maxY() + 10, 20, 25, NSTextAlignment::center);
    auto saved =
        label(QStringLiteral("(已保存到手机)"), made->frame().maxY() + 10, 20, 13, NSTextAlignment::center);
    auto line = UIView::create(CGRect(0, saved->frame().maxY() + 30, width, 0.3));
    line->setBackgroundColor(palette::faint());
    addSubview(line);
    auto tip = label(QStringLiteral("分享到:"), line->frame().maxY() + 10, 15, 14, NSTextAlignment::left);

    auto clients = ShareClients::make();
    // Without clients the titles are empty, and the selection handler below never calls the block.
    const QStringList titles = clients ? clients->titles() : QStringList();
    auto grid = ShareGrid::make(CGRect(0, tip->frame().maxY(), width, 300),
                                {3, UIEdgeInsets(10, 30, 10, 30), titles, titles, textfont::body(), 70, 50});
    // If ShareGrid gives no grid, nothing is added and grid() stays null.
    if (grid.grid) {
        grid_ = grid.view;
        // Tied to the view through weakGuard. The title is turned back into a client type by the
        // same clients object that supplied the titles.
        grid.grid->selectedBlockWithTitle = weakGuard(sharedView(), [this, clients](const QString& title) {
            if (selectedClientTypeBlock && clients) selectedClientTypeBlock(clients->typeOfTitle(title));
        });
        addSubview(grid_);
    }
}

void CreateEssenceSuccessView::showInView(const std::shared_ptr<UIView>& host) {
    BottomSlide::showInView(sharedView(), host);
}

void CreateEssenceSuccessView::closeView() {
    BottomSlide::close(sharedView());
}

void CreateEssenceSuccessView::completeButtonClick() {
    // Closing starts before completeBlock runs, so the block sees the popup already leaving.
    closeView();
    if (completeBlock) completeBlock();
}

void CreateEssenceSuccessView::coverViewTap() {
    closeView();
}
