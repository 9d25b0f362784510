/*
 * Builds the row cell for a followed virtual role in code: a check button, a round avatar, and a
 * title over a muted subtitle, all laid out with constraints on the content view. create makes the
 * views and keeps weak references to them. awakeFromNib styles those views and wires the avatar
 * tap and the check button to the iconClick_ and checkBlock_ callbacks that the screen sets. Both
 * callbacks run on a kept copy, so the cell and the closure outlive the call.
 */
#include "social/AttentionVirtualRoleCell.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/ui/CADisplayLink.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "social/AttentionEditBar.h"
#include "widgets/NibRow.h"
#include "widgets/TextStyles.h"

std::shared_ptr<AttentionVirtualRoleCell> AttentionVirtualRoleCell::create() {
    auto cell = std::shared_ptr<AttentionVirtualRoleCell>(new AttentionVirtualRoleCell());
    UIView* content = cell->contentView();
    const UIView* contentView = content;

    auto check = AttentionEditBar::addCheckButton(*content);

    auto icon = UIImageView::create();
    content->addSubview(icon);
    icon->makeConstraints([&](ConstraintMaker& m) {
        // The leading constraint is kept so the icon's left offset can be changed later from
        // kNormalIconLeading.
        cell->iconLeading_ = m.left().equalTo(contentView).offset(AttentionEditBar::kNormalIconLeading).constraint();
        m.centerY().equalTo(contentView);
        m.width().height().equalTo(kIconSide);
    });

    auto title = UILabel::create();
    content->addSubview(title);
    const UIView* iconView = icon.get();
    title->makeConstraints([&](ConstraintMaker& m) {
        // Title and subtitle sit 2 points inside the icon's top and bottom edges. Each may shrink
        // but never comes closer than 15 points to the content view's right edge.
        m.left().equalTo(iconView->rightAnchor()).offset(10);
        m.top().equalTo(iconView->topAnchor()).offset(2);
        m.right().lessOrEqual(contentView->rightAnchor()).offset(-15);
    });

    auto subtitle = UILabel::create();
    content->addSubview(subtitle);
    const UIView* titleView = title.get();
    subtitle->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(titleView->leftAnchor());
        m.bottom().equalTo(iconView->bottomAnchor()).offset(-2);
        m.right().lessOrEqual(contentView->rightAnchor()).offset(-15);
    });

    // Stored only after the constraints are made. The fields are read back with lock(), so they do
    // not keep the views alive.
    cell->checkButton_ = check;
    cell->iconImageView_ = icon;
    cell->titleLabel_ = title;
    cell->subTitleLabel_ = subtitle;
    return cell;
}

std::shared_ptr<AttentionVirtualRoleCell> AttentionVirtualRoleCell::cellWithTableView(UITableView& table) {
    // create is passed as the way to build a fresh cell when the table gives none for the reuse
    // identifier.
    return nib_row::dequeueOrLoad<AttentionVirtualRoleCell>(table, reuseIdentifierName(), nibName(), [] { return create(); });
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
    // Registers a factory under nibName that yields one freshly created cell.
    UINib::registerNib(nibName(), [] { return std::vector<std::shared_ptr<UIView>>{create()}; });
}

void AttentionVirtualRoleCell::awakeFromNib() {
    UITableViewCell::awakeFromNib();
    // Handlers capture this weak pointer because the recognizer and the button hang off the cell's
    // own view tree. A strong capture would keep the cell alive through itself.
    std::weak_ptr<AttentionVirtualRoleCell> weak =
        std::static_pointer_cast<AttentionVirtualRoleCell>(shared_from_this());
    if (auto icon = iconImageView_.lock()) {
        // A corner radius of half the side, with clipping, turns the square avatar into a circle.
        // Interaction must be enabled for the tap to reach the image view.
        icon->layer()->setCornerRadius(kIconSide / 2);
        icon->setClipsToBounds(true);
        icon->setUserInteractionEnabled(true);
        auto tap = UITapGestureRecognizer::create();
        tap->addTarget(weak, [weak](UIGestureRecognizer&) {
            if (auto self = weak.lock()) self->iconTap();
        });
        icon->addGestureRecognizer(tap);
    }
    if (auto title = titleLabel_.lock()) {
        textstyle::ink15().apply(*title);
    }
    if (auto subtitle = subTitleLabel_.lock()) {
        textstyle::muted14().apply(*subtitle);
    }
    if (auto check = checkButton_.lock())
        check->addTarget(
            weak,
            [weak](UIControl& sender) {
                if (auto self = weak.lock()) self->checkButtonClick(static_cast<UIButton&>(sender));
            },
            UIControlEvents(UIControlEvent::touchUpInside));
}

void AttentionVirtualRoleCell::iconTap() {
    if (iconClick_) {
        // The cell and a copy of the closure are held for the call. Replacing iconClick_ or
        // releasing the cell inside the callback therefore cannot destroy the code that is
        // running.
        auto keep = shared_from_this();
        auto block = iconClick_;
        block();
    }
}

void AttentionVirtualRoleCell::checkButtonClick(UIButton& button) {
    // The selection flips first, so the callback gets the new state: a button that was unselected
    // reports true.
    button.setSelected(!button.isSelected());
    if (checkBlock_) {
        auto keep = shared_from_this();
        auto block = checkBlock_;
        block(button.isSelected());
    }
}
