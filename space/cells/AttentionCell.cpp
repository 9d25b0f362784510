/*
 * Builds and drives an attention row. create makes the icon, title, subtitle, two counter buttons,
 * label, badge and a hidden check button, adds them to the content view and pins them with
 * constraints. It stores them, along with the publish button's leading constraint, as weak
 * references; every getter and awakeFromNib lock these and cope with null. cellWithTableView
 * reuses a row or loads one, falling back to create, and awakeFromNib then styles the parts and
 * wires the icon tap. The badge turns through spin_ between startRotating and stopRotating.
 */
#include "space/cells/AttentionCell.h"

#include "platform/foundation/WeakGuard.h"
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
#include "widgets/AvatarTitleRow.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/UIImageExtension.h"

namespace {
constexpr CGFloat kAttentionCellMargin = 15;
constexpr CGFloat kAttentionCellGap = 10;
constexpr CGFloat kAttentionCellCounterWidth = 50;
constexpr CGFloat kAttentionCellCounterGap = 8;

// Shared setup of both counters: a muted title, the page background, and the title moved 3 pt
// right of its image.
std::shared_ptr<UIButton> attentionCellCounter() {
    auto button = UIButton::create();
    button->setTitleColor(palette::mutedText(), UIControlState::normal);
    button->setBackgroundColor(palette::pageBackground());
    button->setTitleEdgeInsets(UIEdgeInsets(0, 3, 0, 0));
    return button;
}
}  // namespace

std::shared_ptr<AttentionCell> AttentionCell::create() {
    auto cell = std::shared_ptr<AttentionCell>(new AttentionCell());
    UIView* content = cell->contentView();
    const UIView* contentView = content;

    auto icon = UIImageView::create();
    auto title = UILabel::create();
    auto subtitle = UILabel::create();
    auto publish = attentionCellCounter();
    auto xili = attentionCellCounter();
    auto attention = UILabel::create();
    auto badge = UIImageView::create();
    auto check = UIButton::create();
    // All views join the content view before any constraint is made, because the constraints
    // relate them to the content view and to each other.
    for (const auto& v :
         std::vector<std::shared_ptr<UIView>>{icon, title, subtitle, publish, xili, attention, badge, check})
        content->addSubview(v);

    check->setHidden(true);
    check->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(contentView).offset(5);
        m.centerY().equalTo(contentView);
        m.width().height().equalTo(20);
    });
    avatar_title_row::placeAvatar(*icon, *content, kAttentionCellMargin, kIconSide);
    const UIView* iconView = icon.get();
    badge->makeConstraints([&](ConstraintMaker& m) {
        m.right().equalTo(contentView).offset(-kAttentionCellMargin);
        m.centerY().equalTo(contentView);
        m.width().height().equalTo(kBadgeSide);
    });
    const UIView* badgeView = badge.get();
    // The label's right edge sits 10 pt left of the badge; the title and subtitle also end 10 pt
    // before the badge.
    attention->makeConstraints([&](ConstraintMaker& m) {
        m.right().equalTo(badgeView->leftAnchor()).offset(-kAttentionCellGap);
        m.centerY().equalTo(contentView);
    });
    avatar_title_row::placeTitle(*title, *icon, badgeView->leftAnchor(), kAttentionCellGap);
    avatar_title_row::placeSubtitle(*subtitle, *title, *icon, badgeView->leftAnchor(), kAttentionCellGap);
    publish->makeConstraints([&](ConstraintMaker& m) {
        // Kept so the counters' offset from the icon can be read or changed later through
        // publishButtonLeadingConstrat().
        cell->publishButtonLeadingConstrat_ =
            m.left().equalTo(iconView->rightAnchor()).offset(kAttentionCellGap).constraint();
        // Publish sits 3 pt above the icon's bottom. xili follows 8 pt to its right on the same
        // centre line, and both are 50 by 15 pt.
        m.bottom().equalTo(iconView->bottomAnchor()).offset(-3);
        m.width().equalTo(kAttentionCellCounterWidth);
        m.height().equalTo(kSmallButtonHeight);
    });
    const UIView* publishView = publish.get();
    xili->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(publishView->rightAnchor()).offset(kAttentionCellCounterGap);
        m.centerY().equalTo(publishView);
        m.width().equalTo(kAttentionCellCounterWidth);
        m.height().equalTo(kSmallButtonHeight);
    });

    cell->checkButton_ = check;
    cell->iconImageView_ = icon;
    cell->titleLabel_ = title;
    cell->subTitleLabel_ = subtitle;
    cell->publishButton_ = publish;
    cell->xiliButton_ = xili;
    cell->attentionLabel_ = attention;
    cell->honorImageView_ = badge;
    return cell;
}

std::shared_ptr<AttentionCell> AttentionCell::cellWithTableView(UITableView& table) {
    return nib_row::dequeueOrLoad<AttentionCell>(table, reuseIdentifierName(), nibName(),
                                                 [] { return create(); });
}

AttentionCell::AttentionCell() : UITableViewCell(UITableViewCellStyle::defaultStyle, reuseIdentifierName()) {}

AttentionCell::~AttentionCell() = default;

QString AttentionCell::nibName() {
    return QStringLiteral("AttentionCell");
}
QString AttentionCell::reuseIdentifierName() {
    return QStringLiteral("AttentionCellID");
}

void AttentionCell::registerNib() {
    nib_row::registerCreated<AttentionCell>(nibName());
}

void AttentionCell::awakeFromNib() {
    UITableViewCell::awakeFromNib();
    // shared_from_this needs the cell to be owned by a shared_ptr, which create provides.
    if (auto icon = iconImageView_.lock())
        avatar_title_row::styleAvatar(*icon, kIconSide, shared_from_this(),
                                      weakGuard(shared_from_this(), [this] { iconTap(); }));
    // Publish gets a 15-pt image and xili a 10-pt one. A corner radius of 15 / 2 = 7.5 pt rounds
    // both 15-pt-high buttons into pills, and a button that is gone is skipped.
    const struct {
        std::shared_ptr<UIButton> button;
        QString image;
        CGFloat side;
    } counters[] = {{publishButton_.lock(), QStringLiteral("top_发布_点击"), 15},
                    {xiliButton_.lock(), QStringLiteral("详情-已赞"), 10}};
    for (const auto& c : counters) {
        if (!c.button) continue;
        c.button->layer()->setCornerRadius(kSmallButtonHeight / 2);
        c.button->setClipsToBounds(true);
        c.button->titleLabel()->setFont(textfont::footnote());
        c.button->setImage(UIImageExtension::reSizeWithImageName(c.image, CGSize(c.side, c.side)),
                           UIControlState::normal);
    }
    if (auto subtitle = subTitleLabel_.lock()) subtitle->setFont(textfont::body());
    if (auto title = titleLabel_.lock()) avatar_title_row::styleTitle(*title);
    if (auto attention = attentionLabel_.lock()) {
        textstyle::mutedCaption().apply(*attention);
    }
}

void AttentionCell::iconTap() {
    if (!iconClick_) return;
    // keep holds the cell and block holds a copy of the handler, so the call can finish even if
    // the handler releases the cell or replaces iconClick_.
    auto keep = shared_from_this();
    auto block = iconClick_;
    block();
}

void AttentionCell::startRotating() {
    spin_.start(honorImageView_.lock());
}

void AttentionCell::stopRotating() {
    spin_.stop();
    // Stopping alone would leave the badge at its last angle; the identity transform undoes every
    // turn at once.
    if (auto badge = honorImageView_.lock()) badge->setTransform(CGAffineTransform::identity());
}

void AttentionCell::update() {
    if (auto badge = honorImageView_.lock()) HonorBadgeSpin::step(badge);
}

void AttentionCell::rotationWithStartViews(const std::vector<std::shared_ptr<UIView>>& views,
                                           bool keepForwards) {
    for (const auto& view : views) {
        if (!view) continue;
        auto settle =
            weakGuard(view, [shown = view.get()] { shown->setTransform(CGAffineTransform::identity()); });
        UIView::animate(
            kNudgeSeconds, [view] { view->setTransform(view->transform().rotated(kNudgeRadians)); },
            [settle, keepForwards](bool) {
                // Without keepForwards nothing resets the view, so it stays turned by 0.5°.
                if (keepForwards) UIView::animate(kNudgeSeconds, settle);
            });
    }
}
