/*
 * Builds the share panel once in create(): fixed subviews plus one button per platform title,
 * after which relayout() stacks everything top to bottom and sets the view's own height to the
 * total. Each setter changes one subview and lays out again. setFrame() relays out too, guarded by
 * laying_ because relayout() sets the frame itself. A tapped button passes its client type to
 * selectedClitenTypeBlock.
 */
#include "social/ShareBaseView.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "social/ShareClientTool.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"

namespace {

constexpr CGFloat kSharePanelPictureSide = 60;
constexpr CGFloat kSharePanelMargin = 20;

}  // namespace

std::shared_ptr<ShareBaseView> ShareBaseView::create(const CGRect& frame) {
    auto view = std::shared_ptr<ShareBaseView>(new ShareBaseView(frame));
    // build() runs only once the shared_ptr exists, because it takes a weak reference through
    // sharedView().
    view->build();
    return view;
}

ShareBaseView::ShareBaseView(const CGRect& frame) : UIView(frame) {}

void ShareBaseView::build() {
    setBackgroundColor(UIColor::whiteColor());
    titleImageView_ = UIImageView::create();
    addSubview(titleImageView_);

    titleLabel_ = UILabel::create();
    titleLabel_->setFont(UIFont::boldSystemFontOfSize(17));
    titleLabel_->setTextColor(palette::grey51());
    titleLabel_->setTextAlignment(NSTextAlignment::center);
    addSubview(titleLabel_);

    line_ = UIView::create();
    line_->setBackgroundColor(palette::grey230());
    addSubview(line_);

    contentLabel_ = UILabel::create();
    contentLabel_->setFont(UIFont::systemFontOfSize(14));
    contentLabel_->setTextColor(palette::grey102());
    contentLabel_->setTextAlignment(NSTextAlignment::center);
    contentLabel_->setNumberOfLines(0);
    addSubview(contentLabel_);

    shareToLabel_ = UILabel::create();
    shareToLabel_->setFont(UIFont::systemFontOfSize(13));
    shareToLabel_->setTextColor(palette::grey153());
    shareToLabel_->setText(QStringLiteral("分享到:"));
    addSubview(shareToLabel_);

    // Buttons hold the panel weakly, so their targets do not keep it alive.
    std::weak_ptr<UIView> weakSelf = sharedView();
    for (const QString& title : ShareClientTool::clientTitlesForShare()) {
        auto button = UIButton::create();
        auto icon = UIImageView::create(CGRect(0, 0, kIconSide, kIconSide));
        const quint64 type = ShareClientTool::clientTypeWithTitle(title);
        icon->setImage(PictureOrPlaceholder::named(ShareClientTool::iconNameForClientType(type),
                                                   CGSize(kIconSide, kIconSide)));
        button->addSubview(icon);
        auto name = UILabel::create();
        name->setFont(UIFont::systemFontOfSize(12));
        name->setTextColor(palette::grey102());
        name->setTextAlignment(NSTextAlignment::center);
        name->setText(title);
        button->addSubview(name);
        button->addTarget(
            weakSelf,
            [weakSelf, title](UIControl&) {
                if (auto v = std::static_pointer_cast<ShareBaseView>(weakSelf.lock())) v->clientTapped(title);
            },
            UIControlEvents(UIControlEvent::touchUpInside));
        addSubview(button);
        clientButtons_.push_back(button);
    }
    // First layout; every later change to content or frame repeats it.
    relayout();
}

void ShareBaseView::setTitle(const QString& title) {
    titleLabel_->setText(title);
    relayout();
}

void ShareBaseView::setTitleImage(const QString& imageName) {
    titleImageView_->setImage(imageName.isEmpty()
                                  ? UIImage()
                                  : PictureOrPlaceholder::named(imageName,
                                                                CGSize(kSharePanelPictureSide, kSharePanelPictureSide)));
    relayout();
}

void ShareBaseView::setContent(const QString& content) {
    contentLabel_->setText(content);
    relayout();
}

QString ShareBaseView::title() const { return titleLabel_->text(); }
QString ShareBaseView::content() const { return contentLabel_->text(); }

void ShareBaseView::setFrame(const CGRect& frame) {
    UIView::setFrame(frame);
    // While UIView's constructor sets the frame, build() has not run and the subviews do not exist
    // yet, so layout waits.
    if (titleLabel_) relayout();
}

void ShareBaseView::relayout() {
    // Setting the fitted height goes through setFrame again.
    if (laying_) return;
    laying_ = true;
    const CGFloat width = bounds().size.width;
    // Running total: with width 300, empty content and 6 buttons, y goes 20, 90, 124, 134, 149,
    // 174, then plus 2 rows of 80 and 10, giving height 344.
    CGFloat y = kSharePanelMargin;
    titleImageView_->setFrame(CGRect((width - kSharePanelPictureSide) / 2, y, kSharePanelPictureSide,
                                     kSharePanelPictureSide));
    y += kSharePanelPictureSide + 10;
    titleLabel_->setFrame(CGRect(kSharePanelMargin, y, width - 2 * kSharePanelMargin, 24));
    y += 24 + 10;
    line_->setFrame(CGRect(kSharePanelMargin, y, width - 2 * kSharePanelMargin, 0.5));
    y += 10;
    const CGFloat contentWidth = width - 2 * kSharePanelMargin;
    const CGFloat contentHeight =
        contentLabel_->text().isEmpty() ? 0 : contentLabel_->sizeThatFits(CGSize(contentWidth, 1e6)).height;
    contentLabel_->setFrame(CGRect(kSharePanelMargin, y, contentWidth, contentHeight));
    y += contentHeight + 15;
    shareToLabel_->setFrame(CGRect(kSharePanelMargin, y, contentWidth, 20));
    y += 20 + 5;
    // Three equal columns filled row by row: button 4 goes to column 1, row 1, at x cellWidth and
    // y plus 80.
    const CGFloat cellWidth = width / kColumns;
    for (size_t i = 0; i < clientButtons_.size(); ++i) {
        const CGFloat x = cellWidth * CGFloat(i % kColumns);
        const CGFloat top = y + kCellHeight * CGFloat(i / kColumns);
        auto& button = clientButtons_[i];
        button->setFrame(CGRect(x, top, cellWidth, kCellHeight));
        const auto& parts = button->subviews();
        // The button's own title and image views come first; the icon and
        // name were added last.
        const size_t n = parts.size();
        if (n >= 2) {
            parts[n - 2]->setFrame(CGRect((cellWidth - kIconSide) / 2, 8, kIconSide, kIconSide));
            parts[n - 1]->setFrame(CGRect(0, 8 + kIconSide + 6, cellWidth, 16));
        }
    }
    // Rounds up: 5 buttons give (5 + 2) / 3 = 2 rows.
    const size_t rows = (clientButtons_.size() + kColumns - 1) / kColumns;
    y += kCellHeight * CGFloat(rows) + 10;
    CGRect frame = this->frame();
    frame.size.height = y;
    // Calls the base setter directly; laying_ is still set, so a setFrame override called from
    // here would return at once.
    UIView::setFrame(frame);
    laying_ = false;
}

void ShareBaseView::clientTapped(const QString& title) {
    // Without a block set the tap does nothing.
    if (selectedClitenTypeBlock) selectedClitenTypeBlock(ShareClientTool::clientTypeWithTitle(title));
}
