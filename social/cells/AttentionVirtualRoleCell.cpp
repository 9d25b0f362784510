#include "social/cells/AttentionVirtualRoleCell.h"

#include "platform/foundation/WeakGuard.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/ui/CADisplayLink.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "social/views/AttentionEditBar.h"
#include "widgets/AvatarTitleRow.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/TextStyles.h"

std::shared_ptr<AttentionVirtualRoleCell> AttentionVirtualRoleCell::create() {
    auto cell = std::shared_ptr<AttentionVirtualRoleCell>(new AttentionVirtualRoleCell());
    UIView* content = cell->contentView();
    const UIView* contentView = content;

    auto check = AttentionEditBar::addCheckButton(*content);

    auto icon = UIImageView::create();
    content->addSubview(icon);
    cell->iconLeading_ =
        avatar_title_row::placeAvatar(*icon, *content, AttentionEditBar::kNormalIconLeading, kIconSide);

    auto title = UILabel::create();
    content->addSubview(title);
    avatar_title_row::placeTitle(*title, *icon, contentView->rightAnchor(), 15);

    auto subtitle = UILabel::create();
    content->addSubview(subtitle);
    avatar_title_row::placeSubtitle(*subtitle, *title, *icon, contentView->rightAnchor(), 15);

    cell->checkButton_ = check;
    cell->iconImageView_ = icon;
    cell->titleLabel_ = title;
    cell->subTitleLabel_ = subtitle;
    return cell;
}

std::shared_ptr<AttentionVirtualRoleCell> AttentionVirtualRoleCell::cellWithTableView(UITableView& table) {
    return nib_row::dequeueOrLoad<AttentionVirtualRoleCell>(table, reuseIdentifierName(), nibName(),
                                                            [] { return create(); });
}

AttentionVirtualRoleCell::AttentionVirtualRoleCell()
    : UITableViewCell(UITableViewCellStyle::defaultStyle, reuseIdentifierName()) {}
AttentionVirtualRoleCell::~AttentionVirtualRoleCell() = default;

QString AttentionVirtualRoleCell::nibName() {
    return QStringLiteral("AttentionVirtualRoleCell");
}
QString AttentionVirtualRoleCell::reuseIdentifierName() {
    return QStringLiteral("AttentionVirtualRoleCellID");
}

void AttentionVirtualRoleCell::registerNib() {
    nib_row::registerCreated<AttentionVirtualRoleCell>(nibName());
}

void AttentionVirtualRoleCell::awakeFromNib() {
    UITableViewCell::awakeFromNib();
    if (auto icon = iconImageView_.lock())
        avatar_title_row::styleAvatar(*icon, kIconSide, shared_from_this(),
                                      weakGuard(shared_from_this(), [this] { iconTap(); }));
    if (auto title = titleLabel_.lock()) avatar_title_row::styleTitle(*title);
    if (auto subtitle = subTitleLabel_.lock()) {
        textstyle::muted14().apply(*subtitle);
    }
    if (auto check = checkButton_.lock())
        check->addTarget(std::static_pointer_cast<AttentionVirtualRoleCell>(shared_from_this()),
                         &AttentionVirtualRoleCell::checkButtonClick,
                         UIControlEvents(UIControlEvent::touchUpInside));
}

void AttentionVirtualRoleCell::iconTap() {
    if (iconClick_) {
        auto keep = shared_from_this();
        auto block = iconClick_;
        block();
    }
}

void AttentionVirtualRoleCell::checkButtonClick(UIButton& button) {
    button.setSelected(!button.isSelected());
    if (checkBlock_) {
        auto keep = shared_from_this();
        auto block = checkBlock_;
        block(button.isSelected());
    }
}
