#include "social/cells/AttentionMarkableCell.h"

#include "platform/foundation/WeakGuard.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/ui/CADisplayLink.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "social/views/AttentionEditBar.h"
#include "widgets/AvatarTitleRow.h"

AttentionMarkableCell::AttentionMarkableCell(const QString& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::defaultStyle, reuseIdentifier) {}
AttentionMarkableCell::~AttentionMarkableCell() = default;

void AttentionMarkableCell::addCheckAndIcon() {
    UIView* content = contentView();
    checkButton_ = AttentionEditBar::addCheckButton(*content);
    auto icon = UIImageView::create();
    content->addSubview(icon);
    iconLeading_ =
        avatar_title_row::placeAvatar(*icon, *content, AttentionEditBar::kNormalIconLeading, kIconSide);
    iconImageView_ = icon;
}

void AttentionMarkableCell::addTitle(LayoutAnchor end, CGFloat gap) {
    auto title = UILabel::create();
    contentView()->addSubview(title);
    if (auto icon = iconImageView_.lock()) avatar_title_row::placeTitle(*title, *icon, end, gap);
    titleLabel_ = title;
}

void AttentionMarkableCell::awakeFromNib() {
    UITableViewCell::awakeFromNib();
    if (auto icon = iconImageView_.lock())
        avatar_title_row::styleAvatar(*icon, kIconSide, shared_from_this(),
                                      weakGuard(shared_from_this(), [this] { iconTap(); }));
    if (auto title = titleLabel_.lock()) avatar_title_row::styleTitle(*title);
    if (auto check = checkButton_.lock())
        check->addTarget(std::static_pointer_cast<AttentionMarkableCell>(shared_from_this()),
                         &AttentionMarkableCell::checkButtonClick,
                         UIControlEvents(UIControlEvent::touchUpInside));
}

void AttentionMarkableCell::iconTap() {
    if (iconClick_) {
        auto keep = shared_from_this();
        auto block = iconClick_;
        block();
    }
}

void AttentionMarkableCell::checkButtonClick(UIButton& button) {
    button.setSelected(!button.isSelected());
    if (checkBlock_) {
        auto keep = shared_from_this();
        auto block = checkBlock_;
        block(button.isSelected());
    }
}
