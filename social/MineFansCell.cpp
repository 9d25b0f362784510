/*
 * Builds a fan row in code and styles it once awakened. create lays out an avatar, a name, a count
 * button and a mutual-follow mark with constraints, and keeps weak references to them.
 * awakeFromNib then rounds the avatar, styles the text and wires the avatar tap and the mark's tap
 * through weak pointers to the cell. cellWithTableView dequeues or builds a row under the nib
 * name, and a controller fills it and sets iconClick_.
 */
#include "social/MineFansCell.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"
#include "widgets/NibRow.h"

namespace {
constexpr CGFloat kFansPraiseSide = 10;
}  // namespace

std::shared_ptr<MineFansCell> MineFansCell::create() {
    auto cell = std::shared_ptr<MineFansCell>(new MineFansCell());
    UIView* content = cell->contentView();
    const UIView* contentView = content;

    auto icon = UIImageView::create();
    content->addSubview(icon);
    // The avatar is a kIconSide square, 10 points in from the left and centred vertically. The
    // name and count rows hang off its top and bottom edges.
    icon->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(contentView).offset(10);
        m.centerY().equalTo(contentView);
        m.width().height().equalTo(kIconSide);
    });

    auto mutual = UIButton::create();
    content->addSubview(mutual);
    mutual->makeConstraints([&](ConstraintMaker& m) {
        m.right().equalTo(contentView).offset(-15);
        m.centerY().equalTo(contentView);
    });

    auto title = UILabel::create();
    content->addSubview(title);
    const UIView* iconView = icon.get();
    const UIView* mutualView = mutual.get();
    title->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(iconView->rightAnchor()).offset(10);
        m.top().equalTo(iconView->topAnchor()).offset(2);
        // Uses "at most" so a long name stops 10 points short of the mark instead of running under
        // it.
        m.right().lessOrEqual(mutualView->leftAnchor()).offset(-10);
    });

    auto xili = UIButton::create();
    content->addSubview(xili);
    const UIView* titleView = title.get();
    xili->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(titleView->leftAnchor());
        // The count sits 2 points above the avatar's bottom and the name 2 points below its top,
        // so the two rows span the avatar's height.
        m.bottom().equalTo(iconView->bottomAnchor()).offset(-2);
        m.height().equalTo(15);
    });

    // The cell holds these views only weakly, as the lock() calls in awakeFromNib show. Each
    // styling step is skipped for a view that is gone.
    cell->iconImageView_ = icon;
    cell->titleLabel_ = title;
    cell->xiliButton_ = xili;
    cell->attentionButton_ = mutual;
    return cell;
}

std::shared_ptr<MineFansCell> MineFansCell::cellWithTableView(UITableView& table) {
    // The nib name serves as both the reuse identifier and the nib to load. When neither yields a
    // cell, create builds one.
    return nib_row::dequeueOrLoad<MineFansCell>(table, nibName(), nibName(), [] { return create(); });
}

MineFansCell::MineFansCell() : UITableViewCell(UITableViewCellStyle::defaultStyle, nibName()) {}
MineFansCell::~MineFansCell() = default;

QString MineFansCell::nibName() {
    return QStringLiteral("MineFansCell");
}
QString MineFansCell::mutualText() {
    return QStringLiteral("相互关注的朋友");
}
QString MineFansCell::mutualMarkText() {
    return QStringLiteral("互相关注");
}

void MineFansCell::registerNib() {
    UINib::registerNib(nibName(), [] { return std::vector<std::shared_ptr<UIView>>{create()}; });
}

void MineFansCell::awakeFromNib() {
    UITableViewCell::awakeFromNib();
    // shared_from_this needs the cell to be owned by a shared_ptr already, as create arranges. The
    // handlers below capture only this weak pointer, so they do not keep the cell alive.
    std::weak_ptr<MineFansCell> weak = std::static_pointer_cast<MineFansCell>(shared_from_this());
    if (auto icon = iconImageView_.lock()) {
        // A radius of half the side plus clipping turns the square avatar into a circle.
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
    if (auto xili = xiliButton_.lock()) {
        xili->layer()->setCornerRadius(7.5);
        textstyle::soft13().applyTitle(*xili);
        const CGSize side(kFansPraiseSide, kFansPraiseSide);
        xili->setImage(UIImageExtension::reSizeImage(PictureOrPlaceholder::named(QStringLiteral("详情-已赞"), side), side),
                       UIControlState::normal);
        xili->setContentEdgeInsets(UIEdgeInsets(0, 2, 0, 4));
        // The count button ignores touches; it only shows the count beside a praise icon resized
        // to 10 by 10 points.
        xili->setUserInteractionEnabled(false);
    }
    // The mark looks the same on every row.
    if (auto mutual = attentionButton_.lock()) {
        mutual->setTitle(mutualMarkText(), UIControlState::normal);
        textstyle::accent12().applyTitle(*mutual);
        mutual->setContentEdgeInsets(UIEdgeInsets(3, 6, 3, 6));
        mutual->layer()->setBorderWidth(0.5);
        mutual->layer()->setBorderColor(palette::accent());
        mutual->layer()->setCornerRadius(3);
        mutual->addTarget(
            weak,
            [weak](UIControl& sender) {
                if (auto self = weak.lock()) self->attentionButtonClick(static_cast<UIButton&>(sender));
            },
            UIControlEvents(UIControlEvent::touchUpInside));
    }
}

void MineFansCell::iconTap() {
    if (iconClick_) {
        // The cell is kept alive and the handler copied before the call, so the handler may
        // replace iconClick_ or release the row without destroying the code that is running.
        auto keep = shared_from_this();
        auto block = iconClick_;
        block();
    }
}

void MineFansCell::attentionButtonClick(UIButton&) {
    TipLabel::showToastWithMessage(mutualText(), 1.0, TipLabel::locationBottom);
}
