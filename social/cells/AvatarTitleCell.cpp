/*
 * Lays out and styles the avatar-and-name part shared by these rows. A subclass calls addIcon,
 * then addTitle. awakeFromNib then styles the avatar and wires its tap to iconTap, which runs the
 * block set by setIconClick.
 */
#include "social/cells/AvatarTitleCell.h"

#include "platform/foundation/WeakGuard.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "widgets/AvatarTitleRow.h"

AvatarTitleCell::AvatarTitleCell(const QString& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::defaultStyle, reuseIdentifier) {}
AvatarTitleCell::~AvatarTitleCell() = default;

void AvatarTitleCell::addIcon(CGFloat leading) {
    UIView* content = contentView();
    auto icon = UIImageView::create();
    content->addSubview(icon);
    iconLeading_ = avatar_title_row::placeAvatar(*icon, *content, leading, kIconSide);
    iconImageView_ = icon;
}

void AvatarTitleCell::addTitle(LayoutAnchor end, CGFloat gap) {
    auto title = UILabel::create();
    contentView()->addSubview(title);
    // The title is placed against the avatar only when there is one; if addIcon was not called
    // first, the title is added without these constraints.
    if (auto icon = iconImageView_.lock()) avatar_title_row::placeTitle(*title, *icon, end, gap);
    titleLabel_ = title;
}

void AvatarTitleCell::awakeFromNib() {
    UITableViewCell::awakeFromNib();
    if (auto icon = iconImageView_.lock())
        avatar_title_row::styleAvatar(*icon, kIconSide, shared_from_this(),
                                      weakGuard(shared_from_this(), [this] { iconTap(); }));
    if (auto title = titleLabel_.lock()) avatar_title_row::styleTitle(*title);
}

void AvatarTitleCell::iconTap() {
    if (iconClick_) {
        // The cell and a copy of the block are held while the block runs, so the block may replace
        // iconClick_ or release the row without ending itself.
        auto keep = shared_from_this();
        auto block = iconClick_;
        block();
    }
}
