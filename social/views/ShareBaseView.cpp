/*
 * Builds the share panel as a stack of fixed-height rows (picture, title, line, content, tip) with
 * a grid of share targets under them. Each layoutUI call reuses the row views but replaces the
 * grid with a new one, then sets the panel's height to the grid's bottom. The setters and getters
 * dereference the labels, which only layoutUI creates, so they rely on create having run it. A
 * grid tap is turned into a client type by ShareClientTool before it reaches
 * selectedClitenTypeBlock.
 */
#include "social/views/ShareBaseView.h"

#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "social/ShareClientTool.h"
#include "social/views/ShrareToolView.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

namespace {
constexpr CGFloat kSharePanelPictureWidth = 72;
constexpr CGFloat kSharePanelPictureHeight = 61;
constexpr CGFloat kSharePanelSide = 30;
}  // namespace

// layoutUI runs here so the labels and the grid exist before any setter, getter or clientButtons
// call uses them.
std::shared_ptr<ShareBaseView> ShareBaseView::create(const CGRect& frame) {
    auto view = std::shared_ptr<ShareBaseView>(new ShareBaseView(frame));
    view->layoutUI();
    return view;
}

ShareBaseView::ShareBaseView(const CGRect& frame) : UIView(frame) {}

void ShareBaseView::layoutUI() {
    setBackgroundColor(palette::rowDivider());
    const CGFloat width = frame().size.width;
    const CGFloat inner = width - 2 * kSharePanelSide;
    // The row views are made only once, keyed on titleImageView_. Later calls just move them, so
    // texts set through the setters survive a relayout.
    if (!titleImageView_) {
        titleImageView_ = UIImageView::create();
        titleLabel_ = UILabel::create();
        titleLabel_->setTextAlignment(NSTextAlignment::center);
        titleLabel_->setFont(textfont::largeTitle());
        titleLabel_->setTextColor(palette::secondaryText());
        lineView_ = UIView::create();
        lineView_->setBackgroundColor(palette::faint());
        contentLabel_ = UILabel::create();
        contentLabel_->setTextColor(palette::secondaryText());
        tipLabel_ = UILabel::create();
        textstyle::softBody().apply(*tipLabel_);
        tipLabel_->setText(QStringLiteral("分享到:"));
        for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{
                 titleImageView_, titleLabel_, lineView_, contentLabel_, tipLabel_})
            addSubview(v);
    }
    titleImageView_->setFrame(
        CGRect((width - kSharePanelPictureWidth) / 2, 15, kSharePanelPictureWidth, kSharePanelPictureHeight));
    titleLabel_->setFrame(CGRect(kSharePanelSide, titleImageView_->frame().maxY() + 10, inner, 20));
    lineView_->setFrame(CGRect(0, titleLabel_->frame().maxY() + 10, width, 0.3));
    contentLabel_->setFrame(CGRect(kSharePanelSide, lineView_->frame().maxY() + 10, inner, 20));
    tipLabel_->setFrame(CGRect(kSharePanelSide, contentLabel_->frame().maxY() + 5, inner, 15));

    const QStringList clients = ShareClientTool::clientTitlesForShare();
    // The old grid is taken off first so that repeated layouts do not stack grids. The new one
    // starts at height 0 and sizes itself.
    if (grid_) grid_->removeFromSuperview();
    // Three columns, items 45 wide and 60 high. The platform titles serve both as picture names
    // and as button titles.
    grid_ = ShrareToolView::initWithFrame(CGRect(0, tipLabel_->frame().maxY(), width, 0), 3,
                                          UIEdgeInsets(10, 30, 10, 30), clients, clients, textfont::body(),
                                          60, 45);
    grid_->selectedBlockWithTitle = weakGuard(sharedView(), [this](const QString& title) {
        // Nothing happens on a tap when no selectedClitenTypeBlock is set.
        if (selectedClitenTypeBlock) selectedClitenTypeBlock(ShareClientTool::clientTypeWithTitle(title));
    });
    addSubview(grid_);
    // Origin and width are kept; only the height becomes the grid's bottom.
    CGRect f = frame();
    f.size.height = grid_->frame().maxY();
    setFrame(f);
}

void ShareBaseView::setTitle(const QString& title) {
    titleLabel_->setText(title);
}

// The name is kept for titleImage(). An empty name clears the picture; any other name gets a
// picture or placeholder at 72×61.
void ShareBaseView::setTitleImage(const QString& imageName) {
    titleImage_ = imageName;
    titleImageView_->setImage(imageName.isEmpty()
                                  ? UIImage()
                                  : PictureOrPlaceholder::named(imageName, CGSize(kSharePanelPictureWidth,
                                                                                  kSharePanelPictureHeight)));
}

void ShareBaseView::setContent(const QString& content) {
    contentLabel_->setText(content);
}
void ShareBaseView::setTip(const QString& tip) {
    tipLabel_->setText(tip);
}

QString ShareBaseView::title() const {
    return titleLabel_->text();
}
QString ShareBaseView::content() const {
    return contentLabel_->text();
}
QString ShareBaseView::tip() const {
    return tipLabel_->text();
}

// grid_ is set by every layoutUI, so this is valid once create has returned.
const std::vector<std::shared_ptr<HeaderButton>>& ShareBaseView::clientButtons() const {
    return grid_->buttons();
}
