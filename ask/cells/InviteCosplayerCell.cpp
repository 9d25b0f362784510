/*
 * Builds and fills one row of the invitation list. create() makes the cell and build() adds the
 * picture, four labels and the follow button; awakeFromNib() then styles them and wires the
 * button, and setCosplayerModel() fills them for a record. layoutSubviews() places everything by
 * fixed margins from the row's bounds, and a follow tap is passed on to attentionHandler.
 */
#include "ask/cells/InviteCosplayerCell.h"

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
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

namespace {
constexpr CGFloat kInviteRowHead = 54;
constexpr CGFloat kInviteRowMargin = 12;
constexpr CGFloat kInviteRowButtonWidth = 60;
constexpr CGFloat kInviteRowButtonHeight = 28;

// Makes a label with a system font of the given size and colour and adds it to the parent; the
// caller keeps the returned pointer.
std::shared_ptr<UILabel> inviteRowLabel(UIView* parent, CGFloat size, const UIColor& colour) {
    auto label = UILabel::create();
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(colour);
    parent->addSubview(label);
    return label;
}
}  // namespace

std::shared_ptr<InviteCosplayerCell> InviteCosplayerCell::create() {
    std::shared_ptr<InviteCosplayerCell> cell(new InviteCosplayerCell());
    cell->build();
    return cell;
}

InviteCosplayerCell::InviteCosplayerCell()
    : UITableViewCell(UITableViewCellStyle::defaultStyle, QStringLiteral("InviteCosplayerCell")) {}
InviteCosplayerCell::~InviteCosplayerCell() = default;

QString InviteCosplayerCell::nibName() {
    return QStringLiteral("InviteCosplayerCell");
}

// The resource's arrangement: the views, unstyled (awakeFromNib styles them).
void InviteCosplayerCell::build() {
    userHeaderImageView_ = UIImageView::create();
    contentView()->addSubview(userHeaderImageView_);
    nameLabel_ = inviteRowLabel(contentView(), 17, palette::darkInk());
    cosplayCountLabe_ = inviteRowLabel(contentView(), 17, palette::darkInk());
    praiseLabel_ = inviteRowLabel(contentView(), 17, palette::darkInk());
    scoreLabel_ = inviteRowLabel(contentView(), 17, palette::darkInk());
    attentionButton_ = UIButton::create();
    contentView()->addSubview(attentionButton_);
}

void InviteCosplayerCell::awakeFromNib() {
    UITableViewCell::awakeFromNib();
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    // Half the 54-point side makes the clipped picture a circle. The accent border colour is set
    // here, but the border width is chosen per record in setCosplayerModel.
    userHeaderImageView_->layer()->setCornerRadius(kInviteRowHead / 2);
    userHeaderImageView_->setClipsToBounds(true);
    userHeaderImageView_->layer()->setBorderColor(palette::accent());
    textstyle::inkSubhead().apply(*nameLabel_);
    textstyle::mutedBody().apply(*cosplayCountLabe_);
    textstyle::mutedBody().apply(*praiseLabel_);
    textstyle::accentBody().apply(*scoreLabel_);
    attentionButton_->setAdjustsImageWhenHighlighted(false);
    attentionButton_->setTitle(QStringLiteral("关注"), UIControlState::normal);
    attentionButton_->setTitleColor(palette::mention(), UIControlState::normal);
    attentionButton_->setTitle(QStringLiteral("已关注"), UIControlState::selected);
    attentionButton_->setTitleColor(palette::mutedText(), UIControlState::selected);
    attentionButton_->titleLabel()->setFont(textfont::body());
    // The target is the cell through shared_from_this(), so awakeFromNib must run on a cell
    // already owned by a shared_ptr, as create() provides.
    attentionButton_->addTarget(std::static_pointer_cast<InviteCosplayerCell>(shared_from_this()),
                                &InviteCosplayerCell::attentionButtonClick,
                                UIControlEvents(UIControlEvent::touchUpInside));
}

void InviteCosplayerCell::setCosplayerModel(std::shared_ptr<CosplayerModel> model) {
    cosplayerModel_ = std::move(model);
    // The score text is cleared first so that a reused row shows the cost mark only for a chosen
    // record. A null model stops here and leaves the other views as they were.
    scoreLabel_->setText(QString());
    if (!cosplayerModel_) return;
    // A chosen record gets the cost mark and a 1-point border. An unchosen one loses the border
    // and has its picture loaded, with a placeholder the size of the picture.
    if (cosplayerModel_->selected) {
        scoreLabel_->setText(QStringLiteral("-4 亲密值"));
        userHeaderImageView_->layer()->setBorderWidth(1);
    } else {
        userHeaderImageView_->layer()->setBorderWidth(0);
        if (auto loader = ImageLoader::shared())
            loader->load(userHeaderImageView_, cosplayerModel_->iconurl,
                         PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                     CGSize(kInviteRowHead, kInviteRowHead)));
    }
    nameLabel_->setText(cosplayerModel_->username);
    cosplayCountLabe_->setText(Strings::format("代言%zd", cosplayerModel_->rolenum));
    praiseLabel_->setText(Strings::format("赞%zd", cosplayerModel_->xilinum));
    // The selected state switches the button between the two titles and colours set in
    // awakeFromNib.
    attentionButton_->setSelected(cosplayerModel_->isguanzhu);
}

void InviteCosplayerCell::attentionButtonClick() {
    // Holds the cell while the handler runs, so a handler that removes or reloads the row cannot
    // free the cell during this call.
    auto keep = shared_from_this();
    if (attentionHandler) attentionHandler(*this);
}

void InviteCosplayerCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat w = b.width(), h = b.height();
    // In a 375 by 80 row the picture sits at (12, 13). The text starts at x 78 and is 375 - 78 -
    // 60 - 24 = 213 wide, split 106.5 each for the two counts, and the button sits at (303, 26).
    userHeaderImageView_->setFrame(
        CGRect(kInviteRowMargin, (h - kInviteRowHead) / 2, kInviteRowHead, kInviteRowHead));
    const CGFloat x = kInviteRowMargin * 2 + kInviteRowHead;
    const CGFloat textWidth = w - x - kInviteRowButtonWidth - kInviteRowMargin * 2;
    nameLabel_->setFrame(CGRect(x, 8, textWidth, 22));
    cosplayCountLabe_->setFrame(CGRect(x, 31, textWidth / 2, 18));
    praiseLabel_->setFrame(CGRect(x + textWidth / 2, 31, textWidth / 2, 18));
    scoreLabel_->setFrame(CGRect(x, 51, textWidth, 18));
    attentionButton_->setFrame(CGRect(w - kInviteRowMargin - kInviteRowButtonWidth,
                                      (h - kInviteRowButtonHeight) / 2, kInviteRowButtonWidth,
                                      kInviteRowButtonHeight));
}
