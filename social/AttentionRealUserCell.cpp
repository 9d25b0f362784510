/*
 * Builds the user row of a follow list in code: a check button, a round avatar, a name label, two
 * read-only counters (published and praised) and a mutual-follow badge, all placed with
 * constraints. create() builds and lays out the views; awakeFromNib styles them and wires taps
 * while holding the cell only weakly. registerNib makes the nib name produce create()'s cell, so
 * cellWithTableView can dequeue or load it. The cell keeps weak references to its subviews, which
 * live as long as the view tree holds them.
 */
#include "social/AttentionRealUserCell.h"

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
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"
#include "widgets/NibRow.h"

namespace {

UIImage realUserPicture(const char* name, CGFloat side) {
    // Fetches the picture, or a placeholder, at side × side and resizes it to the same square; for
    // example, side 15 gives a 15 × 15 image.
    return UIImageExtension::reSizeImage(PictureOrPlaceholder::named(QString::fromUtf8(name), CGSize(side, side)),
                                         CGSize(side, side));
}

}  // namespace

std::shared_ptr<AttentionRealUserCell> AttentionRealUserCell::create() {
    // Made as a shared_ptr so that shared_from_this works later in awakeFromNib and the click
    // handlers.
    auto cell = std::shared_ptr<AttentionRealUserCell>(new AttentionRealUserCell());
    UIView* content = cell->contentView();
    // The constraint closures capture these locals by reference, which is valid only while
    // create() is still running.
    const UIView* contentView = content;

    auto check = AttentionEditBar::addCheckButton(*content);

    auto icon = UIImageView::create();
    content->addSubview(icon);
    icon->makeConstraints([&](ConstraintMaker& m) {
        // The left constraint is kept as iconLeading_, so applyEditMode can shift the avatar in
        // edit mode. It starts at the normal leading.
        cell->iconLeading_ = m.left().equalTo(contentView).offset(AttentionEditBar::kNormalIconLeading).constraint();
        m.centerY().equalTo(contentView);
        // The avatar is a square of kIconSide on each side, centred vertically.
        m.width().height().equalTo(kIconSide);
    });

    auto mutual = UIButton::create();
    content->addSubview(mutual);
    mutual->makeConstraints([&](ConstraintMaker& m) {
        // The badge is pinned 15 from the right edge, centred vertically, and sized by its
        // content.
        m.right().equalTo(contentView).offset(-15);
        m.centerY().equalTo(contentView);
    });

    auto title = UILabel::create();
    content->addSubview(title);
    const UIView* iconView = icon.get();
    const UIView* mutualView = mutual.get();
    title->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(iconView->rightAnchor()).offset(10);
        // The title starts 2 below the avatar's top, and the counters end 2 above its bottom, so
        // both lines sit within the avatar's height.
        m.top().equalTo(iconView->topAnchor()).offset(2);
        // An upper bound rather than an equality: the title's right edge stays at least 10 short
        // of the badge, so a long name cannot run under it.
        m.right().lessOrEqual(mutualView->leftAnchor()).offset(-10);
    });

    auto publish = UIButton::create();
    content->addSubview(publish);
    const UIView* titleView = title.get();
    publish->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(titleView->leftAnchor());
        m.bottom().equalTo(iconView->bottomAnchor()).offset(-2);
        m.height().equalTo(15);
    });
    auto xili = UIButton::create();
    content->addSubview(xili);
    const UIView* publishView = publish.get();
    xili->makeConstraints([&](ConstraintMaker& m) {
        // The praise counter follows the publish counter 10 to its right, centred on it. Both
        // counters are 15 tall.
        m.left().equalTo(publishView->rightAnchor()).offset(10);
        m.centerY().equalTo(publishView);
        m.height().equalTo(15);
    });

    // The subviews are stored only after layout. The cell's references do not own them.
    cell->checkButton_ = check;
    cell->iconImageView_ = icon;
    cell->titleLabel_ = title;
    cell->publishButton_ = publish;
    cell->xiliButton_ = xili;
    cell->attentionButton_ = mutual;
    return cell;
}

std::shared_ptr<AttentionRealUserCell> AttentionRealUserCell::cellWithTableView(UITableView& table) {
    // Reuses a row queued under the reuse id, or otherwise loads the registered nib, with create()
    // as the builder.
    return nib_row::dequeueOrLoad<AttentionRealUserCell>(table, reuseIdentifierName(), nibName(), [] { return create(); });
}

AttentionRealUserCell::AttentionRealUserCell()
    : UITableViewCell(UITableViewCellStyle::defaultStyle, reuseIdentifierName()) {}
AttentionRealUserCell::~AttentionRealUserCell() = default;

QString AttentionRealUserCell::nibName() {
    return QStringLiteral("AttentionRealUserCell");
}
QString AttentionRealUserCell::reuseIdentifierName() {
    return QStringLiteral("AttentionRealUserCellID");
}
QString AttentionRealUserCell::mutualText() {
    return QStringLiteral("相互关注的朋友");
}
QString AttentionRealUserCell::mutualMarkText() {
    return QStringLiteral("互相关注");
}

void AttentionRealUserCell::registerNib() {
    // Loading this nib name yields a one-view list built by create(), so the nib path ends in the
    // code layout.
    UINib::registerNib(nibName(), [] { return std::vector<std::shared_ptr<UIView>>{create()}; });
}

void AttentionRealUserCell::awakeFromNib() {
    UITableViewCell::awakeFromNib();
    // Every handler below captures this weak pointer, so the gesture and controls never keep the
    // cell alive.
    std::weak_ptr<AttentionRealUserCell> weak = std::static_pointer_cast<AttentionRealUserCell>(shared_from_this());

    if (auto icon = iconImageView_.lock()) {
        // A corner radius of half the side makes a circle, and clipping trims the image to it.
        icon->layer()->setCornerRadius(kIconSide / 2);
        icon->setClipsToBounds(true);
        // Interaction is turned on so the tap recognizer on the image view can fire.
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
    const struct {
        std::shared_ptr<UIButton> button;
        const char* image;
        CGFloat side;
    } counters[] = {{publishButton_.lock(), "top_发布_点击", 15}, {xiliButton_.lock(), "praise_sel", 10}};
    for (const auto& c : counters) {
        // A counter whose view is already gone is skipped.
        if (!c.button) continue;
        // A radius of 7.5 is half the 15 height, which gives the counters a pill shape.
        c.button->layer()->setCornerRadius(7.5);
        textstyle::soft13().applyTitle(*c.button);
        c.button->setImage(realUserPicture(c.image, c.side), UIControlState::normal);
        c.button->setContentEdgeInsets(UIEdgeInsets(0, 2, 0, 4));
        // The counters only display numbers and do not respond to taps.
        c.button->setUserInteractionEnabled(false);
    }
    if (auto check = checkButton_.lock())
        check->addTarget(weak, [weak](UIControl& sender) {
            if (auto self = weak.lock()) self->checkButtonClick(static_cast<UIButton&>(sender));
        }, UIControlEvents(UIControlEvent::touchUpInside));
    if (auto mutual = attentionButton_.lock()) {
        // The badge always shows the fixed mutual-follow text, with a 0.5 accent border and corner
        // radius 3.
        mutual->setTitle(mutualMarkText(), UIControlState::normal);
        textstyle::accent12().applyTitle(*mutual);
        mutual->setContentEdgeInsets(UIEdgeInsets(3, 6, 3, 6));
        mutual->layer()->setBorderWidth(0.5);
        mutual->layer()->setBorderColor(palette::accent());
        mutual->layer()->setCornerRadius(3);
        mutual->addTarget(weak, [weak](UIControl& sender) {
            if (auto self = weak.lock()) self->attentionButtonClick(static_cast<UIButton&>(sender));
        }, UIControlEvents(UIControlEvent::touchUpInside));
    }
}

void AttentionRealUserCell::iconTap() {
    if (iconClick_) {
        // Both the cell and a copy of the block are held for the call, so they survive even if the
        // block clears iconClick_ or releases the row.
        auto keep = shared_from_this();
        auto block = iconClick_;
        block();
    }
}

void AttentionRealUserCell::checkButtonClick(UIButton& button) {
    // The toggle happens before the block runs, so the block receives the new state; for example,
    // a tap on an unchecked box passes true.
    button.setSelected(!button.isSelected());
    if (checkBlock_) {
        auto keep = shared_from_this();
        auto block = checkBlock_;
        block(button.isSelected());
    }
}

void AttentionRealUserCell::attentionButtonClick(UIButton&) {
    // A badge tap only explains itself with a toast at the bottom. It does not change the follow.
    TipLabel::showToastWithMessage(mutualText(), 1.0, TipLabel::locationBottom);
}
