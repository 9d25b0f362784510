/*
 * Builds the followed-role row in code. The markable base adds the check button and the avatar,
 * then the title and a subtitle under it are pinned relative to them, and awakeFromNib styles the
 * subtitle. cellWithTableView hands create to nib_row as the factory for when the table has no row
 * to reuse, and registerNib registers that same created row under the resource name.
 */
#include "social/cells/AttentionVirtualRoleCell.h"

#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "widgets/AvatarTitleRow.h"
#include "widgets/NibRow.h"
#include "widgets/TextStyles.h"

std::shared_ptr<AttentionVirtualRoleCell> AttentionVirtualRoleCell::create() {
    auto cell = std::shared_ptr<AttentionVirtualRoleCell>(new AttentionVirtualRoleCell());
    UIView* content = cell->contentView();
    const UIView* contentView = content;

    // The check button and avatar must exist first, because the title and subtitle are placed
    // against the avatar; the title ends 15 before the content's right edge.
    cell->addCheckAndIcon();
    cell->addTitle(contentView->rightAnchor(), 15);

    auto subtitle = UILabel::create();
    content->addSubview(subtitle);
    avatar_title_row::placeSubtitle(*subtitle, *cell->titleLabel(), *cell->iconImageView(),
                                    contentView->rightAnchor(), 15);
    cell->subTitleLabel_ = subtitle;
    return cell;
}

std::shared_ptr<AttentionVirtualRoleCell> AttentionVirtualRoleCell::cellWithTableView(UITableView& table) {
    return nib_row::dequeueOrLoad<AttentionVirtualRoleCell>(table, reuseIdentifierName(), nibName(),
                                                            [] { return create(); });
}

AttentionVirtualRoleCell::AttentionVirtualRoleCell() : AttentionMarkableCell(reuseIdentifierName()) {}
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
    AttentionMarkableCell::awakeFromNib();
    // The label is held weakly, so styling is skipped if it has already gone.
    if (auto subtitle = subTitleLabel_.lock()) {
        textstyle::mutedBody().apply(*subtitle);
    }
}
