/*
 * Draws one cosplayer in the invitation strip. create builds the five subviews bare, awakeFromNib
 * gives them their fixed styling, setCosplayerModel fills the texts, picture and chosen state, and
 * layoutSubviews stacks them in the 120-point square. Styling expects build's views to exist, and
 * the badge corner radius is measured from the styled font.
 */
#include "ask/cells/QuestionInviteUserCell.h"

#include "api/records/CosplayerModel.h"
#include "platform/foundation/Strings.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextStyles.h"

#include <algorithm>

namespace {
constexpr CGFloat kStripHead = 50;
constexpr CGFloat kStripBadgeGap = 4;

// Both count badges share this look; their corner radius is set afterwards from the praise badge's
// measured height.
void styleStripBadge(UIButton& badge) {
    textstyle::accentCaption().applyTitle(badge);
    badge.setContentEdgeInsets(UIEdgeInsets(3, 6, 3, 6));
    badge.setAdjustsImageWhenHighlighted(false);
    badge.layer()->setBorderWidth(0.5);
    badge.layer()->setBorderColor(palette::accent());
}
}  // namespace

std::shared_ptr<QuestionInviteUserCell> QuestionInviteUserCell::create() {
    std::shared_ptr<QuestionInviteUserCell> cell(new QuestionInviteUserCell());
    cell->build();
    return cell;
}

// The frame starts as the kSide by kSide square that layoutSubviews fills from top to bottom.
QuestionInviteUserCell::QuestionInviteUserCell() : UICollectionViewCell(CGRect(0, 0, kSide, kSide)) {}
QuestionInviteUserCell::~QuestionInviteUserCell() = default;

QString QuestionInviteUserCell::nibName() {
    return QStringLiteral("QuestionInviteUserCell");
}

// The resource's arrangement: the five views, unstyled.
void QuestionInviteUserCell::build() {
    userHeaderImageView_ = UIImageView::create();
    userNameLabel_ = UILabel::create();
    praiseCountButton_ = UIButton::create();
    cosCountButton_ = UIButton::create();
    tipLabel_ = UILabel::create();
    for (const std::shared_ptr<UIView>& v : std::initializer_list<std::shared_ptr<UIView>>{
             userHeaderImageView_, userNameLabel_, praiseCountButton_, cosCountButton_, tipLabel_})
        contentView()->addSubview(v);
}

void QuestionInviteUserCell::awakeFromNib() {
    UICollectionViewCell::awakeFromNib();
    userHeaderImageView_->layer()->setCornerRadius(kStripHead / 2);
    userHeaderImageView_->layer()->setBorderWidth(1);
    userHeaderImageView_->setClipsToBounds(true);
    textstyle::inkBody().apply(*userNameLabel_);
    userNameLabel_->setTextAlignment(NSTextAlignment::center);
    styleStripBadge(*praiseCountButton_);
    styleStripBadge(*cosCountButton_);
    // A placeholder title gives the badge a real height to measure before any model arrives; half
    // that height makes a pill shape, and the play-count badge reuses it because both use the same
    // text style.
    praiseCountButton_->setTitle(QStringLiteral("获赞0"), UIControlState::normal);
    const CGFloat radius = praiseCountButton_->intrinsicContentSize().height / 2;
    praiseCountButton_->layer()->setCornerRadius(radius);
    cosCountButton_->layer()->setCornerRadius(radius);
    textstyle::accentCaption().apply(*tipLabel_);
    tipLabel_->setTextAlignment(NSTextAlignment::center);
    tipLabel_->setText(QStringLiteral("-4 亲密值"));
    tipLabel_->setHidden(true);
}

void QuestionInviteUserCell::setCosplayerModel(std::shared_ptr<CosplayerModel> model) {
    cosplayerModel_ = std::move(model);
    // A null model is stored, but the labels, badges and picture keep whatever they last showed.
    if (!cosplayerModel_) return;
    userNameLabel_->setText(cosplayerModel_->username);
    praiseCountButton_->setTitle(Strings::format("获赞%zd", cosplayerModel_->xilinum),
                                 UIControlState::normal);
    cosCountButton_->setTitle(Strings::format("带盐%zd", cosplayerModel_->rolenum), UIControlState::normal);
    // Without a shared loader the picture is left as it was; otherwise the placeholder shows until
    // the icon URL loads.
    if (auto loader = ImageLoader::shared())
        loader->load(userHeaderImageView_, cosplayerModel_->iconurl,
                     PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                 CGSize(kStripHead, kStripHead)));
    // The chosen flag drives both the ring colour and whether the cost mark is visible.
    const bool chosen = cosplayerModel_->selected;
    userHeaderImageView_->layer()->setBorderColor(chosen ? palette::accent() : palette::faint());
    tipLabel_->setHidden(!chosen);
    setNeedsLayout();
}

void QuestionInviteUserCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const CGFloat w = contentView()->bounds().width();
    // Vertical stack in a 120-point cell: picture from 4 to 54, name from 56 to 74, badges from
    // 77, cost mark from 100 to 116.
    userHeaderImageView_->setFrame(CGRect((w - kStripHead) / 2, 4, kStripHead, kStripHead));
    userNameLabel_->setFrame(CGRect(0, 56, w, 18));
    const CGSize a = praiseCountButton_->intrinsicContentSize();
    const CGSize b = cosCountButton_->intrinsicContentSize();
    // The badge pair is centred as a unit: with w 120 and badges 44 wide each, total is 92 and x
    // is 14, so they sit at 14 to 58 and 62 to 106. The cap at w keeps x from going negative when
    // the pair is wider than the cell, and the second badge then runs past the right edge.
    const CGFloat total = std::min(w, a.width + kStripBadgeGap + b.width);
    const CGFloat x = (w - total) / 2;
    praiseCountButton_->setFrame(CGRect(x, 77, a.width, a.height));
    cosCountButton_->setFrame(CGRect(x + a.width + kStripBadgeGap, 77, b.width, b.height));
    tipLabel_->setFrame(CGRect(0, 100, w, 16));
}
