/*
 * Builds an invitation-target cell in code and lays it out by hand. setTitle shows the picture
 * named after the title beside that title, and layoutSubviews places both from the current bounds.
 */
#include "social/cells/ShareToFriendCell.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextStyles.h"

namespace {
constexpr CGFloat kInviteTargetPicture = 35;
}

std::shared_ptr<ShareToFriendCell> ShareToFriendCell::create(const CGRect& frame) {
    auto cell = std::shared_ptr<ShareToFriendCell>(new ShareToFriendCell(frame));
    cell->shareImageView_ = UIImageView::create();
    cell->shareImageView_->setContentMode(UIViewContentMode::scaleAspectFit);
    cell->contentView()->addSubview(cell->shareImageView_);
    cell->shareTitleLabel_ = UILabel::create();
    textstyle::softCaption().apply(*cell->shareTitleLabel_);
    cell->contentView()->addSubview(cell->shareTitleLabel_);
    return cell;
}

ShareToFriendCell::ShareToFriendCell(const CGRect& frame) : UICollectionViewCell(frame) {}

QString ShareToFriendCell::nibName() {
    return QStringLiteral("ShareToFriendCell");
}

void ShareToFriendCell::registerNib() {
    UINib::registerNib(nibName(),
                       [] { return std::vector<std::shared_ptr<UIView>>{create(CGRect(0, 0, 182, 50))}; });
}

void ShareToFriendCell::setTitle(const QString& title) {
    // The title doubles as the picture name, and the picture is asked for at 35 x 35.
    shareImageView_->setImage(
        PictureOrPlaceholder::named(title, CGSize(kInviteTargetPicture, kInviteTargetPicture)));
    shareTitleLabel_->setText(title);
}

void ShareToFriendCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const CGFloat w = bounds().size.width;
    const CGFloat h = bounds().size.height;
    shareImageView_->setFrame(
        CGRect(20, (h - kInviteTargetPicture) / 2, kInviteTargetPicture, kInviteTargetPicture));
    // The title starts 10 right of the picture, at x 65, and is 20 high. On a 182 x 50 cell the
    // picture sits at y 7.5 and the title at y 15, 107 wide, ending 10 short of the right edge.
    shareTitleLabel_->setFrame(CGRect(20 + kInviteTargetPicture + 10, (h - 20) / 2, w - 75, 20));
}
