/*
 * Shows one choosable user as a round head button, a badge over its lower edge, a name line and a
 * price line. create builds the subviews inside a 100×110 frame and lays them out at once.
 * awakeFromNib then styles them and wires the tap, so every view handed out must be awoken first.
 * setIconUrl shows a placeholder, asks the shared loader for the picture, and re-circles the
 * result through setHeadPicture. A tap runs iconButtonClick, which flips the button's selection,
 * mirrors it into selected_, the badge, the border and the price line, and then reports it to
 * iconTapBlock. The tap target and the load callback both take the view through shared_from_this,
 * so the view must already be owned by a shared_ptr before awakeFromNib or setIconUrl run.
 */
#include "ask/views/InvitationIconView.h"

#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/UIImageExtension.h"

namespace {
constexpr CGFloat kIconHead = 70;
constexpr CGFloat kIconHeadTop = 2;
constexpr CGFloat kIconRingInset = 7;
constexpr CGFloat kIconBadgeWidth = 76;
constexpr CGFloat kIconBadgeHeight = 15;
constexpr CGFloat kIconBadgeOverlap = 9;
constexpr CGFloat kIconLineHeight = 16;
}  // namespace

std::shared_ptr<InvitationIconView> InvitationIconView::create() {
    auto view = std::shared_ptr<InvitationIconView>(new InvitationIconView());
    view->build();
    return view;
}

// The frame is set at construction so that the layout run inside build has a width to centre
// against.
InvitationIconView::InvitationIconView() : UIView(CGRect(0, 0, kWidth, kHeight)) {}

std::vector<std::shared_ptr<UIView>> InvitationIconView::makeNibViews() {
    return {create()};
}

std::shared_ptr<InvitationIconView> InvitationIconView::invitationIconView() {
    auto icon = nib_row::loadOrMake<InvitationIconView>(nibName(), [] { return create(); });
    return icon;
}

void InvitationIconView::build() {
    iconButton_ = UIButton::create();
    addSubview(iconButton_);
    nameLabel_ = UILabel::create();
    nameLabel_->setFont(textfont::footnote());
    nameLabel_->setTextAlignment(NSTextAlignment::center);
    addSubview(nameLabel_);
    numberLabel_ = UILabel::create();
    numberLabel_->setFont(textfont::caption());
    numberLabel_->setTextAlignment(NSTextAlignment::center);
    addSubview(numberLabel_);
    desButton_ = UIButton::create();
    desButton_->titleLabel()->setFont(textfont::badge());
    desButton_->setUserInteractionEnabled(false);
    desButton_->setHidden(true);  // until it has a title
    addSubview(desButton_);
    // Laid out now so the head button already has its 70 width when setIconUrl or setHeadPicture
    // read it.
    layoutSubviews();
}

void InvitationIconView::awakeFromNib() {
    UIView::awakeFromNib();
    const CGFloat side = kIconHead;
    // Scales a one-pixel image of the colour to 70×70 and rounds it with no border, which gives a
    // solid disc.
    auto circle = [side](const UIColor& colour) {
        const UIImage pixel = UIImageExtension::Image1PxWithColor(colour);
        return UIImageExtension::circleImageWithImage(
            UIImageExtension::reSizeImage(pixel, CGSize(side, side)), 0, palette::clear());
    };
    // The disc is white when free and accent when chosen. The head picture is 7 smaller (63), so
    // 3.5 of the disc shows as a ring on each side.
    iconButton_->setBackgroundImage(circle(palette::background()), UIControlState::normal);
    iconButton_->setBackgroundImage(circle(palette::accent()), UIControlState::selected);
    iconButton_->setAdjustsImageWhenHighlighted(false);
    // The target holds the view through shared_from_this, which needs the view to be owned by a
    // shared_ptr already.
    iconButton_->addTarget(std::static_pointer_cast<InvitationIconView>(shared_from_this()),
                           &InvitationIconView::iconButtonClick,
                           UIControlEvents(UIControlEvent::touchUpInside));

    desButton_->setTitleColor(palette::text(), UIControlState::normal);
    desButton_->setTitleColor(palette::text(), UIControlState::selected);
    desButton_->layer()->setCornerRadius(kIconBadgeHeight / 2);
    desButton_->layer()->setBorderWidth(1);
    desButton_->layer()->setBorderColor(palette::clear());
    desButton_->setBackgroundColor(palette::white70());
    // Raised above the head button, which it overlaps.
    bringSubviewToFront(desButton_.get());
    nameLabel_->setTextColor(palette::text());
    numberLabel_->setTextColor(palette::accent());
    // The price stays hidden until the user is chosen; iconButtonClick toggles it.
    numberLabel_->setHidden(true);
}

void InvitationIconView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat w = bounds().size.width;
    iconButton_->setFrame(CGRect((w - kIconHead) / 2, kIconHeadTop, kIconHead, kIconHead));
    // The head ends at 72, so the badge starts at 63 and covers the head's lower 9 points. At 76
    // wide it sits at x = 12 in the 100 width.
    const CGFloat badgeTop = iconButton_->frame().maxY() - kIconBadgeOverlap;
    desButton_->setFrame(CGRect((w - kIconBadgeWidth) / 2, badgeTop, kIconBadgeWidth, kIconBadgeHeight));
    // The name starts 2 below the badge, at 63 + 15 + 2 = 80, and the price line follows at 96.
    nameLabel_->setFrame(CGRect(0, desButton_->frame().maxY() + 2, w, kIconLineHeight));
    numberLabel_->setFrame(CGRect(0, nameLabel_->frame().maxY(), w, kIconLineHeight));
}

void InvitationIconView::iconButtonClick() {
    // Keeps the view alive through iconTapBlock, in case the block drops the host's reference.
    auto keep = shared_from_this();
    iconButton_->setSelected(!iconButton_->isSelected());
    // Read back from the button so that selected_ always matches what the button shows.
    selected_ = iconButton_->isSelected();
    desButton_->setSelected(selected_);
    numberLabel_->setHidden(!selected_);
    desButton_->layer()->setBorderColor(selected_ ? palette::accent() : palette::clear());
    if (iconTapBlock) iconTapBlock(selected_);
}

void InvitationIconView::setHeadPicture(const UIImage& picture) {
    // The picture side is the head width less the ring inset: 70 − 7 = 63. It depends on the
    // layout having run first.
    const CGFloat side = iconButton_->frame().size.width - kIconRingInset;
    const UIImage sized = UIImageExtension::reSizeImage(picture, CGSize(side, side));
    // A grey ring 1 wide in the free state and a white ring 1.5 wide in the chosen state, drawn
    // over the disc.
    iconButton_->setImage(UIImageExtension::circleImageWithImage(sized, 1, palette::faint()),
                          UIControlState::normal);
    iconButton_->setImage(UIImageExtension::circleImageWithImage(sized, 1.5, palette::background()),
                          UIControlState::selected);
}

void InvitationIconView::setIconUrl(const QString& url) {
    iconUrl_ = url;
    const CGFloat side = iconButton_->frame().size.width - kIconRingInset;
    const UIImage placeholder =
        PictureOrPlaceholder::named(QStringLiteral("PlaceHolderImage"), CGSize(side, side));
    // The placeholder is shown at once and stays if the load fails or no loader exists.
    setHeadPicture(placeholder);
    auto loader = ImageLoader::shared();
    if (!loader) return;
    // The loader gets the current normal image as its placeholder. The completion is bound through
    // weakGuard to the view and then re-circles the loaded picture for both states.
    loader->load(iconButton_, UIControlState::normal, ImageLoader::ButtonImage::image, url,
                 iconButton_->imageForState(UIControlState::normal),
                 weakGuard(shared_from_this(),
                           [this](const UIImage& image, const std::optional<Error>& error, const QString&) {
                               // An error or an empty image leaves the placeholder in place.
                               if (!error && !image.isNull()) setHeadPicture(image);
                           }));
}

void InvitationIconView::setDesc(const QString& desc) {
    desc_ = desc;
    // The same title is set for both states, so the badge reads the same when chosen.
    desButton_->setTitle(desc, UIControlState::normal);
    desButton_->setTitle(desc, UIControlState::selected);
    // An empty place shows no badge.
    desButton_->setHidden(desc.isEmpty());
}

void InvitationIconView::setName(const QString& name) {
    name_ = name;
    nameLabel_->setText(name);
}

void InvitationIconView::setNumberText(const QString& text) {
    numberText_ = text;
    numberLabel_->setText(text);
}
