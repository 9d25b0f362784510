/*
 * Builds, styles, fills and lays out a role row in a role type's list. create makes the views in
 * code and wires the follow button to attentionButtonClick. awakeFromNib adds the bottom rule,
 * rounds the photo, hooks its tap to tapHeader, and styles the labels and buttons. setRole fills
 * the views from a RoleModel, and layoutSubviews places everything by hand from the content
 * bounds. Both taps reach the owner only through the blocks set on the cell, which receive the
 * cell itself.
 */
#include "roles/cells/RoleDetailCell.h"

#include "api/records/RoleModel.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/helpers/AttributedStringExtension.h"

#include <algorithm>

namespace {

// Layout constants in points: the side inset, the gap between pieces, and the category button's
// height and width cap.
constexpr CGFloat kRoleDetailInset = 15;
constexpr CGFloat kRoleDetailGap = 10;
constexpr CGFloat kRoleDetailCategoryHeight = 18;
constexpr CGFloat kRoleDetailCategoryMaxWidth = 110;

// "<n><unit>": the digits in the system red, the rest light grey, all system 12.
NSMutableAttributedString roleDetailCountText(qint64 number, const QString& unit) {
    const QString digits = QString::number(number);
    const QString text = digits + unit;
    // The digits and the unit get separate colour ranges, and one font range covers all. For 12
    // with the fans unit, the ranges are (0, 2) and (2, 3) as location and length, with the font
    // range (0, 5). A minus sign on a negative number falls in the digits range.
    return AttributedStringExtension::AttStringTransform(
        text, {NSRange(0, digits.size()), NSRange(digits.size(), unit.size())},
        {palette::alertRed(), palette::faint()}, {textfont::caption()}, {NSRange(0, text.size())});
}

}  // namespace

std::shared_ptr<RoleDetailCell> RoleDetailCell::create() {
    auto cell = std::shared_ptr<RoleDetailCell>(new RoleDetailCell());
    UIView* content = cell->contentView();
    auto photo =
        UIImageView::create(CGRect(kRoleDetailInset, (kRowHeight - kPhotoSide) / 2, kPhotoSide, kPhotoSide));
    auto name = UILabel::create();
    auto category = UIButton::create();
    auto topics = UILabel::create();
    auto fans = UILabel::create();
    auto follow = UIButton::create();
    for (const auto& view : std::vector<std::shared_ptr<UIView>>{photo, name, category, topics, fans, follow})
        content->addSubview(view);
    cell->roleHeaderImageView_ = photo;
    cell->roleNameLabel_ = name;
    cell->categoryButton_ = category;
    cell->questionCountLabel_ = topics;
    cell->fansCountLabel_ = fans;
    cell->attentionButton_ = follow;
    // Only touch-up-inside fires the follow action, which forwards to attentionBlock_.
    follow->addTarget(cell, &RoleDetailCell::attentionButtonClick,
                      UIControlEvents(UIControlEvent::touchUpInside));
    return cell;
}

std::shared_ptr<RoleDetailCell> RoleDetailCell::cellWithTableView(UITableView& table) {
    if (auto cell = table.dequeueReusableCellAs<RoleDetailCell>(nibName())) return cell;
    // Without the resource the row is made in code, awake all the same.
    auto cell = nib_row::loadOrMake<RoleDetailCell>(nibName(), [] { return create(); });
    return cell;
}

RoleDetailCell::RoleDetailCell() : UITableViewCell(UITableViewCellStyle::defaultStyle, nibName()) {}
RoleDetailCell::~RoleDetailCell() = default;

QString RoleDetailCell::nibName() {
    return QStringLiteral("RoleDetailCell");
}
QString RoleDetailCell::followText() {
    return QStringLiteral("+关注");
}
QString RoleDetailCell::followedText() {
    return QStringLiteral("已关注");
}

void RoleDetailCell::registerNib() {
    nib_row::registerCreated<RoleDetailCell>(nibName());
}

NSMutableAttributedString RoleDetailCell::topicCountText(const RoleModel& role) {
    // The topic count falls back to questionCount when roleCount is 0 or less. For example,
    // roleCount 0 with questionCount 7 gives 7.
    return roleDetailCountText(role.roleCount >= 1 ? role.roleCount : role.questionCount,
                               QStringLiteral("个话题"));
}

NSMutableAttributedString RoleDetailCell::fansCountText(const RoleModel& role) {
    return roleDetailCountText(role.attentionCount, QStringLiteral("个粉丝"));
}

void RoleDetailCell::awakeFromNib() {
    UITableViewCell::awakeFromNib();
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    // Unlike the weak outlets, the rule is held strongly by the cell; layoutSubviews sets its
    // frame only when it exists.
    bottomLineView_ = UIView::create();
    bottomLineView_->setBackgroundColor(palette::rowRule());
    contentView()->addSubview(bottomLineView_);
    if (auto photo = roleHeaderImageView_.lock()) {
        // A radius of half the photo's current width, 22.5 for a 45-point square, makes it round.
        photo->layer()->setCornerRadius(photo->bounds().width() / 2);
        photo->setClipsToBounds(true);
        photo->setUserInteractionEnabled(true);
        auto tap = UITapGestureRecognizer::create();
        tap->addTarget(shared_from_this(), [this](UIGestureRecognizer&) { tapHeader(); });
        photo->addGestureRecognizer(tap);
    }
    if (auto name = roleNameLabel_.lock()) {
        textstyle::inkSubhead().apply(*name);
        name->setAdjustsFontSizeToFitWidth(true);
        name->setMinimumScaleFactor(0.6);
    }
    if (auto category = categoryButton_.lock()) {
        category->titleLabel()->setFont(textfont::tag());
        category->titleLabel()->setAdjustsFontSizeToFitWidth(true);
        category->titleLabel()->setMinimumScaleFactor(0.6);
        category->setTitleColor(palette::linkBlue(), UIControlState::normal);
        category->setContentEdgeInsets(UIEdgeInsets(0, 7, 0, 7));
        category->layer()->setBorderWidth(1);
        category->layer()->setBorderColor(palette::linkBlue());
        category->layer()->setCornerRadius(kRoleDetailCategoryHeight / 2);
        // A label, not a control: taps go to the row.
        category->setUserInteractionEnabled(false);
        // It stays hidden until setRole finds category names.
        category->setHidden(true);
    }
    if (auto follow = attentionButton_.lock()) {
        textstyle::accentBody().applyTitle(*follow);
        follow->setContentEdgeInsets(UIEdgeInsets(5, 8, 5, 8));
        // The selected state carries the followed title and a muted colour, so setRole only has to
        // toggle selection.
        follow->setTitle(followText(), UIControlState::normal);
        follow->setTitle(followedText(), UIControlState::selected);
        follow->setTitleColor(palette::mutedText(), UIControlState::selected);
    }
}

void RoleDetailCell::setRole(const std::shared_ptr<RoleModel>& role) {
    role_ = role;
    // A null role is stored, but the views keep what they showed before.
    if (!role) return;
    if (auto photo = roleHeaderImageView_.lock())
        ImageLoader::shared()->load(photo, role->photourl(),
                                    PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                                CGSize(kPhotoSide, kPhotoSide)));
    if (auto name = roleNameLabel_.lock()) name->setText(role->rolename());
    if (auto category = categoryButton_.lock()) {
        // An empty category string hides the button, and layoutSubviews then gives its width to
        // the name.
        const bool shown = !role->role_type_names.isEmpty();
        category->setHidden(!shown);
        category->setTitle(shown ? role->role_type_names : QString(), UIControlState::normal);
    }
    if (auto topics = questionCountLabel_.lock()) topics->setAttributedText(topicCountText(*role));
    if (auto fans = fansCountLabel_.lock()) fans->setAttributedText(fansCountText(*role));
    // Only attention equal to 1 shows the followed state; any other value shows the follow title.
    if (auto follow = attentionButton_.lock()) follow->setSelected(role->attention == 1);
    setNeedsLayout();
}

void RoleDetailCell::attentionButtonClick() {
    if (attentionBlock_) attentionBlock_(*this);
}

void RoleDetailCell::tapHeader() {
    if (tapHeaderBlock_) tapHeaderBlock_(*this);
}

void RoleDetailCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    auto photo = roleHeaderImageView_.lock();
    auto name = roleNameLabel_.lock();
    auto category = categoryButton_.lock();
    auto topics = questionCountLabel_.lock();
    auto fans = fansCountLabel_.lock();
    auto follow = attentionButton_.lock();
    // Nothing is placed unless all six views are present.
    if (!photo || !name || !category || !topics || !fans || !follow) return;
    photo->setFrame(CGRect(kRoleDetailInset, (b.height() - kPhotoSide) / 2, kPhotoSide, kPhotoSide));

    // Worked example for a 375 by 65 row: a follow button fitting 60 by 30 sits at x 305, y 17.5.
    // The photo spans 15 to 60, so left is 70 and right is 295.
    const CGSize followSize = follow->sizeThatFits(CGSize(b.width(), b.height()));
    follow->setFrame(CGRect(b.width() - kRoleDetailGap - followSize.width,
                            (b.height() - followSize.height) / 2, followSize.width, followSize.height));

    // Upper line: the name, then the category button; the name gives way first.
    const CGFloat left = photo->frame().maxX() + kRoleDetailGap;
    const CGFloat right = follow->frame().minX() - kRoleDetailGap;
    const CGFloat upperMidY = b.height() / 2 - 10;
    CGFloat categoryWidth = 0;
    if (!category->isHidden()) {
        const CGSize fit =
            category->sizeThatFits(CGSize(kRoleDetailCategoryMaxWidth, kRoleDetailCategoryHeight));
        categoryWidth = std::min(fit.width, kRoleDetailCategoryMaxWidth);
    }
    // Continuing the example, a category fitting 80 leaves the name 295 − 70 − 86 = 139 points. A
    // longer name is cut to 139 and its font may shrink to 60%, and the category starts at 70 +
    // 139 + 6 = 215. A hidden category leaves the name all 225 points.
    const CGFloat nameRoom = std::max<CGFloat>(0, right - left - (categoryWidth > 0 ? categoryWidth + 6 : 0));
    const CGSize nameFit = name->sizeThatFits(CGSize(nameRoom, b.height()));
    const CGFloat nameWidth = std::min(nameFit.width, nameRoom);
    name->setFrame(CGRect(left, upperMidY - nameFit.height / 2, nameWidth, nameFit.height));
    category->setFrame(CGRect(left + nameWidth + 6, upperMidY - kRoleDetailCategoryHeight / 2, categoryWidth,
                              kRoleDetailCategoryHeight));

    // Lower line: topics, then fans.
    const CGFloat lowerMidY = b.height() / 2 + 12;
    const CGSize topicsFit = topics->sizeThatFits(CGSize(b.width(), b.height()));
    // Topics and fans take their natural widths with no right limit, with fans placed 12 points
    // after topics.
    topics->setFrame(CGRect(left, lowerMidY - topicsFit.height / 2, topicsFit.width, topicsFit.height));
    const CGSize fansFit = fans->sizeThatFits(CGSize(b.width(), b.height()));
    fans->setFrame(
        CGRect(topics->frame().maxX() + 12, lowerMidY - fansFit.height / 2, fansFit.width, fansFit.height));

    // The rule starts under the text column, at x 70 in the example, and runs to the right edge,
    // half a point high at the bottom.
    if (bottomLineView_)
        bottomLineView_->setFrame(
            CGRect(left, b.height() - 0.5, std::max<CGFloat>(0, b.width() - left), 0.5));
}
