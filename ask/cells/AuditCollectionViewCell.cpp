/*
 * Builds and runs a review card. create() makes the cell and then build() adds the picture, the
 * labels, the two resting stamps and the two vote buttons; awakeFromNib() styles them, and
 * setAuditItem() fills them for a record. A tap goes through boringClick or brainClick to vote(),
 * which marks the record audited and pulses the button; when the pulse ends, flyStamp() moves the
 * stamp off and then calls the matching handler. Layout uses fixed offsets in layoutSubviews(),
 * and the stamps' resting frames come from the buttons' frames.
 */
#include "ask/cells/AuditCollectionViewCell.h"

#include "api/records/AuditModel.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"

namespace {
constexpr CGFloat kAuditPictureWidth = 160;
constexpr CGFloat kAuditPictureHeight = 120;
constexpr CGFloat kAuditButtonSide = 70;
constexpr CGFloat kAuditStampWidth = 80;
constexpr CGFloat kAuditStampHeight = 36;
constexpr double kAuditPulseSeconds = 0.2;
constexpr double kAuditStampSeconds = 0.25;
}  // namespace

std::shared_ptr<AuditCollectionViewCell> AuditCollectionViewCell::create(const CGRect& frame) {
    auto cell = std::shared_ptr<AuditCollectionViewCell>(new AuditCollectionViewCell(frame));
    // build() runs only once the shared_ptr owns the cell, because it passes shared_from_this() to
    // the buttons as their target.
    cell->build();
    return cell;
}

AuditCollectionViewCell::AuditCollectionViewCell(const CGRect& frame) : UICollectionViewCell(frame) {}
AuditCollectionViewCell::~AuditCollectionViewCell() = default;

std::vector<std::shared_ptr<UIView>> AuditCollectionViewCell::makeNibViews() {
    // Each call returns one newly created and built cell.
    return {create()};
}

void AuditCollectionViewCell::build() {
    const auto content = sharedContentView();
    headerImageView_ = UIImageView::create();
    content->addSubview(headerImageView_);
    titleLabel_ = UILabel::create();
    titleLabel_->setTextAlignment(NSTextAlignment::center);
    content->addSubview(titleLabel_);
    questionLabel_ = UILabel::create();
    questionLabel_->setNumberOfLines(0);
    questionLabel_->setTextAlignment(NSTextAlignment::center);
    content->addSubview(questionLabel_);
    boringImageView_ = UIImageView::create();
    content->addSubview(boringImageView_);
    brainImageView_ = UIImageView::create();
    content->addSubview(brainImageView_);

    boringButton_ = UIButton::create();
    boringButton_->addTarget(std::static_pointer_cast<AuditCollectionViewCell>(shared_from_this()),
                             &AuditCollectionViewCell::boringClick, UIControlEvent::touchUpInside);
    content->addSubview(boringButton_);
    brainButton_ = UIButton::create();
    brainButton_->addTarget(std::static_pointer_cast<AuditCollectionViewCell>(shared_from_this()),
                            &AuditCollectionViewCell::brainClick, UIControlEvent::touchUpInside);
    content->addSubview(brainButton_);
}

void AuditCollectionViewCell::awakeFromNib() {
    UICollectionViewCell::awakeFromNib();
    // Relies on build() having made every view, and only sets fonts, colours and images.
    titleLabel_->setFont(textfont::title());
    questionLabel_->setFont(textfont::subhead());
    titleLabel_->setTextColor(palette::text());
    questionLabel_->setTextColor(palette::text());

    const CGSize stamp(kAuditStampWidth, kAuditStampHeight);
    boringImageView_->setImage(PictureOrPlaceholder::named(QStringLiteral("boring"), stamp));
    brainImageView_->setImage(PictureOrPlaceholder::named(QStringLiteral("brain"), stamp));
    boringImageView_->setHidden(true);
    brainImageView_->setHidden(true);

    const CGSize side(kAuditButtonSide, kAuditButtonSide);
    // Highlighted and selected share one picture, so a voted button keeps its pressed look after
    // the finger lifts.
    const auto look = [&](UIButton& button, const QString& off, const QString& on) {
        const UIImage chosen = PictureOrPlaceholder::named(on, side);
        button.setImage(PictureOrPlaceholder::named(off, side), UIControlState::normal);
        button.setImage(chosen, UIControlState::highlighted);
        button.setImage(chosen, UIControlState::selected);
    };
    look(*boringButton_, QStringLiteral("boring_unselected"), QStringLiteral("boring_selected"));
    look(*brainButton_, QStringLiteral("brain_unselected"), QStringLiteral("brain_selected"));
}

void AuditCollectionViewCell::setAuditItem(const std::shared_ptr<AuditModel>& item) {
    auditItem_ = item;
    // The placeholder is sized to the header frame, 160 by 120.
    ImageLoader::shared()->load(headerImageView_, item ? item->photo : QString(),
                                PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                            CGSize(kAuditPictureWidth, kAuditPictureHeight)));
    titleLabel_->setText(item ? item->title : QString());
    questionLabel_->setText(item ? item->question : QString());
    selectedButton_.reset();
    boringImageView_->setHidden(true);
    brainImageView_->setHidden(true);
    // Undoes a previous record's vote. Deselecting also cancels a pending stamp, since the stamp
    // flies only from a button that is still selected. The identity transform restores a button
    // caught mid-pulse.
    for (UIButton* button : {boringButton_.get(), brainButton_.get()}) {
        button->setSelected(false);
        button->setUserInteractionEnabled(true);
        button->setTransform(CGAffineTransform::identity());
    }
    setNeedsLayout();
}

void AuditCollectionViewCell::boringClick(UIButton& sender) {
    vote(sender, true);
}
void AuditCollectionViewCell::brainClick(UIButton& sender) {
    vote(sender, false);
}

void AuditCollectionViewCell::vote(UIButton& sender, bool boring) {
    // isAudited lives on the record, not the cell. A second tap during the animation does nothing,
    // and neither does a tap on a card showing a record that was already audited.
    if (!auditItem_ || auditItem_->isAudited) return;
    auditItem_->isAudited = true;
    sender.setSelected(true);
    auto button = std::static_pointer_cast<UIButton>(sender.sharedView());
    selectedButton_ = button;

    // A reuse in between gives the card a fresh face: no stamp then.
    auto stamp = weakGuard(std::static_pointer_cast<AuditCollectionViewCell>(shared_from_this()),
                           [this, boring](UIButton& voted) {
                               // setAuditItem deselects both buttons, so this check is what drops
                               // the stamp after the card is given a new record.
                               if (voted.isSelected()) flyStamp(boring);
                           });
    // The first animation block holds the button strongly for its short run, but the completions
    // hold it only weakly. If the button is gone by then, the chain ends without a stamp.
    std::weak_ptr<UIButton> weakButton = button;
    // The button scales to half over 0.2 seconds and back over another 0.2, so the stamp starts
    // about 0.4 seconds after the tap.
    UIView::animate(
        kAuditPulseSeconds, [button] { button->setTransform(CGAffineTransform::makeScale(0.5, 0.5)); },
        [stamp, weakButton](bool) {
            auto pulsed = weakButton.lock();
            if (!pulsed) return;
            UIView::animate(
                kAuditPulseSeconds, [pulsed] { pulsed->setTransform(CGAffineTransform::identity()); },
                [stamp, weakButton](bool) {
                    if (auto voted = weakButton.lock()) stamp(*voted);
                });
        });
}

void AuditCollectionViewCell::flyStamp(bool boring) {
    if (auditItem_) auditItem_->auditType = 1;
    // The other stamp is hidden so that only the voted one shows.
    UIImageView& other = boring ? *brainImageView_ : *boringImageView_;
    const auto stamp = boring ? boringImageView_ : brainImageView_;
    other.setHidden(true);
    stamp->setHidden(false);
    stamp->setTransform(CGAffineTransform::identity());
    const CGRect from = stampRestingFrame(boring ? *boringButton_ : *brainButton_);
    // The flight starts from the resting frame above the voted button, with the transform already
    // reset.
    stamp->setFrame(from);
    const CGFloat dx = boring ? kStampFlight : -kStampFlight;
    // For boring the stamp moves 30 right and 30 up over 0.25 seconds; for brain it moves 30 left
    // and 30 up. The handler runs only when the flight ends.
    UIView::animate(
        kAuditStampSeconds, [stamp, from, dx] { stamp->setFrame(from.offsetBy(dx, -kStampFlight)); },
        weakGuard(shared_from_this(), [this, boring](bool) {
            const Handler& handler = boring ? boringHandler_ : brainHandler_;
            if (handler) handler(*this);
        }));
}

CGRect AuditCollectionViewCell::stampRestingFrame(const UIButton& button) const {
    const CGRect b = button.frame();
    // Centred over the button with a 10-point gap: a button at (72.5, 517) with side 70 gives a
    // stamp frame of (67.5, 471, 80, 36).
    return CGRect(b.midX() - kAuditStampWidth / 2, b.minY() - kAuditStampHeight - 10, kAuditStampWidth,
                  kAuditStampHeight);
}

void AuditCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    // On a 375 by 667 card the picture sits at (107.5, 40). The buttons sit at y 517, with boring
    // at x 72.5 and brain at x 232.5, which puts their centres 160 apart.
    headerImageView_->setFrame(
        CGRect(b.midX() - kAuditPictureWidth / 2, 40, kAuditPictureWidth, kAuditPictureHeight));
    titleLabel_->setFrame(CGRect(20, 180, b.width() - 40, 30));
    const CGFloat textWidth = b.width() - 40;
    // The question grows with its text up to 120 points, so it ends at most at y 336.
    const CGFloat textHeight =
        std::min<CGFloat>(questionLabel_->sizeThatFits(CGSize(textWidth, 0)).height, 120);
    questionLabel_->setFrame(CGRect(20, 216, textWidth, textHeight));
    const CGFloat buttonY = b.height() - 150;
    boringButton_->setFrame(
        CGRect(b.midX() - 80 - kAuditButtonSide / 2, buttonY, kAuditButtonSide, kAuditButtonSide));
    brainButton_->setFrame(
        CGRect(b.midX() + 80 - kAuditButtonSide / 2, buttonY, kAuditButtonSide, kAuditButtonSide));
    // A stamp in flight or landed keeps its place; the resting ones follow the buttons.
    if (boringImageView_->isHidden()) boringImageView_->setFrame(stampRestingFrame(*boringButton_));
    if (brainImageView_->isHidden()) brainImageView_->setFrame(stampRestingFrame(*brainButton_));
}
