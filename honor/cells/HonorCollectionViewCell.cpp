/*
 * Builds and binds one tile of the honors grid from a HonorModel record. create builds the
 * subviews in code; awakeFromNib styles them, and setHonor fills them from the record.
 * layoutSubviews places everything from the content width, and drawRect strokes whichever border
 * edges drawLineTop switched on. The badge is made by badgeImageForHonor, which layers one piece
 * per finished task. When all five tasks are finished, the badge spins through HonorBadgeSpin
 * until the record changes or the tile leaves its window. Header taps and share taps are passed
 * out through the two cell blocks.
 */
#include "honor/cells/HonorCollectionViewCell.h"

#include "api/records/HonorModel.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CADisplayLink.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "shell/stores/UserAccountTool.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/UIImageExtension.h"
#include "widgets/helpers/AttributedStringExtension.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace {
// Top inset of the round picture, shared by create and layoutSubviews so the picture starts at the
// same height in both.
constexpr CGFloat kHonorTileTop = 15;
constexpr CGFloat kHonorCheckSide = 20;
constexpr CGFloat kHonorShareSide = 30;
// Used both as the stroke width of the border lines and as their inset from the cell edge.
constexpr CGFloat kHonorLineWidth = 0.25;
}  // namespace

// Only the picture gets a real frame here; every other subview gets its frame in layoutSubviews.
std::shared_ptr<HonorCollectionViewCell> HonorCollectionViewCell::create(const CGRect& frame) {
    auto cell = std::shared_ptr<HonorCollectionViewCell>(new HonorCollectionViewCell(frame));
    UIView* content = cell->contentView();
    cell->headerImageView_ = UIImageView::create(CGRect(0, kHonorTileTop, kPictureSide, kPictureSide));
    auto name = UILabel::create();
    name->setTextAlignment(NSTextAlignment::center);
    name->setTextColor(palette::text());
    cell->subTextLable_ = UILabel::create();
    cell->subTextLable_->setTextAlignment(NSTextAlignment::center);
    cell->honorImageView_ = UIImageView::create(CGRect(0, 0, kBadgeSide, kBadgeSide));
    auto check = UIButton::create();
    check->setImage(PictureOrPlaceholder::named(QStringLiteral("edit_checkobx_unchecked"),
                                                CGSize(kHonorCheckSide, kHonorCheckSide)),
                    UIControlState::normal);
    check->setImage(PictureOrPlaceholder::named(QStringLiteral("edit_checkobx_checked"),
                                                CGSize(kHonorCheckSide, kHonorCheckSide)),
                    UIControlState::selected);
    auto share = UIButton::create();
    share->setImage(
        PictureOrPlaceholder::named(QStringLiteral("share_honor"), CGSize(kHonorShareSide, kHonorShareSide)),
        UIControlState::normal);
    // Share taps go to shareClick, which hands the cell to shareBlock_ if one is set.
    share->addTarget(cell, &HonorCollectionViewCell::shareClick,
                     UIControlEvents(UIControlEvent::touchUpInside));
    content->addSubview(cell->headerImageView_);
    content->addSubview(name);
    content->addSubview(cell->subTextLable_);
    content->addSubview(cell->honorImageView_);
    content->addSubview(check);
    content->addSubview(share);
    // The name label and both buttons are kept only as weak references, so every later use locks
    // them and skips the step when the view is gone.
    cell->honorNameLabel_ = name;
    cell->checkButton_ = check;
    cell->shareButton_ = share;
    return cell;
}

HonorCollectionViewCell::HonorCollectionViewCell(const CGRect& frame) : UICollectionViewCell(frame) {}

HonorCollectionViewCell::~HonorCollectionViewCell() = default;

QString HonorCollectionViewCell::nibName() {
    return QStringLiteral("HonorCollectionViewCell");
}

void HonorCollectionViewCell::registerNib() {
    nib_row::registerCreated<HonorCollectionViewCell>(nibName());
}

// Styling lives here rather than in create, so the picture's round clip, border, tap handling and
// fonts only apply once awakeFromNib has run.
void HonorCollectionViewCell::awakeFromNib() {
    UICollectionViewCell::awakeFromNib();
    headerImageView_->layer()->setCornerRadius(kPictureSide / 2);
    headerImageView_->setClipsToBounds(true);
    headerImageView_->layer()->setBorderWidth(0.5);
    headerImageView_->layer()->setBorderColor(palette::mutedText());
    headerImageView_->setUserInteractionEnabled(true);
    auto tap = UITapGestureRecognizer::create();
    // The gesture target is tied to self(), and the lambda forwards the tap to headerTap.
    tap->addTarget(self(), [this](UIGestureRecognizer&) { headerTap(); });
    headerImageView_->addGestureRecognizer(tap);
    // The check mark only shows state and takes no touches of its own.
    if (auto check = checkButton_.lock()) check->setUserInteractionEnabled(false);
    honorImageView_->setBackgroundColor(palette::background());
    honorImageView_->layer()->setCornerRadius(15);
    if (auto name = honorNameLabel_.lock()) name->setFont(textfont::headline());
    subTextLable_->setFont(textfont::body());
}

// Fetched once from UserAccountTool on first use and then cached; hasPlaceholder_ marks that the
// fetch happened, even if it gave a null image.
const UIImage& HonorCollectionViewCell::placeholderImage() {
    if (!hasPlaceholder_) {
        placeholderImage_ = UserAccountTool::getHeadImage();
        hasPlaceholder_ = true;
    }
    return placeholderImage_;
}

UIImage HonorCollectionViewCell::badgeImageForHonor(const HonorModel& honor, bool* spins) {
    if (spins) *spins = false;
    // A composed record returns early, so spins stays false and no pieces are layered.
    if (honor.honor_acquire) return UIImageExtension::imageWithName(QStringLiteral("honour_large"));
    const bool earned[] = {
        honor.replyOneState() == HonorModel::kDone,
        honor.attentionState() == HonorModel::kDone,
        honor.shareState() == HonorModel::kDone,
        honor.praiseState() == HonorModel::kDone || honor.questionState() == HonorModel::kDone,
        honor.replyTwoState() == HonorModel::kDone,
    };
    UIImage badge = UIImageExtension::imageWithName(QStringLiteral("honour_default"));
    bool all = true;
    // Piece i stands for task i, so index 0 uses "honour_01" and index 3 uses "honour_04". For
    // example, with only the first and third tasks done, pieces 01 and 03 are layered and all ends
    // false. A null base badge is never changed, so the caller gets a null image back.
    for (int i = 0; i < 5; ++i) {
        all = all && earned[i];
        if (!earned[i]) continue;
        const UIImage piece = UIImageExtension::imageWithName(QStringLiteral("honour_0%1").arg(i + 1));
        // A missing picture leaves the badge as it is.
        if (!badge.isNull() && !piece.isNull())
            badge = UIImageExtension::overlapBottomImage(badge, piece, 1.0);
    }
    // Spins is true only when every one of the five flags was true.
    if (spins) *spins = all;
    return badge;
}

// For example, 12 gives "集赞12个": two leading characters, the digits, then one trailing character.
QString HonorCollectionViewCell::approvalsText(qint64 praiseNum) {
    return QStringLiteral("集赞") + QString::number(praiseNum) + QStringLiteral("个");
}

void HonorCollectionViewCell::setHonor(const std::shared_ptr<HonorModel>& honor) {
    honor_ = honor;
    // A reused tile may still be spinning for the previous record, so the spin is stopped before
    // anything else. A null record stops here.
    stopRotating();
    if (!honor) return;
    ImageLoader::shared()->load(headerImageView_, honor->photourl, placeholderImage());
    if (auto name = honorNameLabel_.lock()) name->setText(honor->user_name);
    const QString digits = QString::number(honor->praise_num);
    const QString text = approvalsText(honor->praise_num);
    const UIColor grey = palette::mutedText();
    // The ranges follow the layout of approvalsText. With praise_num 12, the text has 5
    // characters, so the ranges are (0,2) grey, (2,2) accent and (4,1) grey, and the body font
    // covers (0,5).
    subTextLable_->setAttributedText(AttributedStringExtension::AttStringTransform(
        text, {NSRange(0, 2), NSRange(2, digits.size()), NSRange(2 + digits.size(), 1)},
        {grey, palette::accent(), grey}, {textfont::body()}, {NSRange(0, text.size())}));
    bool spins = false;
    const UIImage badge = badgeImageForHonor(*honor, &spins);
    // When no badge could be built, a sized placeholder under the default badge name is shown
    // instead.
    honorImageView_->setImage(badge.isNull() ? PictureOrPlaceholder::named(QStringLiteral("honour_default"),
                                                                           CGSize(kBadgeSide, kBadgeSide))
                                             : badge);
    if (spins) startRotating();
    // The record's selected flag alone decides the tile's background colour and whether the check
    // mark shows.
    setBackgroundColor(honor->selected ? palette::cardBorder() : palette::background());
    if (auto check = checkButton_.lock()) {
        check->setHidden(!honor->selected);
        check->setSelected(honor->selected);
    }
    setNeedsLayout();
}

void HonorCollectionViewCell::setSelected(bool selected) {
    // Only forwards to the base class, so the collection view's own selection never changes the
    // tile's look.
    UICollectionViewCell::setSelected(selected);
}

void HonorCollectionViewCell::startRotating() {
    spin_.start(honorImageView_);
}

void HonorCollectionViewCell::stopRotating() {
    spin_.stop();
    // Resetting the transform to identity leaves the badge upright after the spin stops.
    honorImageView_->setTransform(CGAffineTransform::identity());
}

void HonorCollectionViewCell::update() {
    // Advances the badge by one spin step through HonorBadgeSpin.
    HonorBadgeSpin::step(honorImageView_);
}

void HonorCollectionViewCell::didMoveToWindow() {
    UICollectionViewCell::didMoveToWindow();
    if (!window()) stopRotating();
}

void HonorCollectionViewCell::headerTap() {
    if (headerTapBlock_) headerTapBlock_(*this);
}

void HonorCollectionViewCell::shareClick() {
    if (shareBlock_) shareBlock_(*this);
}

void HonorCollectionViewCell::drawLineTop(bool top, bool left, bool bottom, bool right) {
    drawTop_ = top;
    drawLeft_ = left;
    drawBottom_ = bottom;
    drawRight_ = right;
    // The flags are read only in drawRect, so a redraw is requested for new flags to take effect.
    setNeedsDisplay();
}

void HonorCollectionViewCell::drawRect(QPainter& painter) {
    UICollectionViewCell::drawRect(painter);
    const CGFloat w = bounds().width();
    const CGFloat h = bounds().height();
    const CGFloat e = kHonorLineWidth;
    QPainterPath path;
    // Each line is inset by the stroke width. With w 187 and h 199, the bottom line runs from
    // (0.25, 198.75) to (186.75, 198.75), and the right line runs upward along x 186.75.
    if (drawTop_) {
        path.moveTo(e, e);
        path.lineTo(w, e);
    }
    if (drawLeft_) {
        path.moveTo(e, e);
        path.lineTo(e, h);
    }
    if (drawBottom_) {
        path.moveTo(e, h - e);
        path.lineTo(w - e, h - e);
    }
    if (drawRight_) {
        path.moveTo(w - e, h - e);
        path.lineTo(w - e, e);
    }
    // With no edge switched on, nothing is stroked over the base drawing.
    if (path.isEmpty()) return;
    QPen pen(palette::faint().toQColor());
    pen.setWidthF(kHonorLineWidth);
    pen.setCapStyle(Qt::SquareCap);
    // The painter's pen and brush are restored afterwards, so later drawing with the same painter
    // is unaffected.
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

void HonorCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat w = b.width();
    // The picture is centred horizontally. With w 187, its frame is (58.5, 15, 70, 70), so its
    // bottom edge is at 85.
    headerImageView_->setFrame(CGRect((w - kPictureSide) / 2, kHonorTileTop, kPictureSide, kPictureSide));
    const CGRect picture = headerImageView_->frame();
    // The badge keeps its turn: place it by centre, not by frame.
    honorImageView_->setBounds(CGRect(0, 0, kBadgeSide, kBadgeSide));
    // The badge centre sits 8 points in from the picture's bottom-right corner, (120.5, 77) in the
    // example above; the name then starts at y 95.
    honorImageView_->setCenter(CGPoint(picture.maxX() - 8, picture.maxY() - 8));
    CGFloat y = picture.maxY() + 10;
    if (auto name = honorNameLabel_.lock()) {
        const CGFloat nh = name->sizeThatFits(CGSize(w - 20, 30)).height;
        name->setFrame(CGRect(10, y, w - 20, nh));
        y += nh + 6;
    }
    const CGFloat sh = subTextLable_->sizeThatFits(CGSize(w - 20, 30)).height;
    subTextLable_->setFrame(CGRect(10, y, w - 20, sh));
    if (auto check = checkButton_.lock())
        check->setFrame(CGRect(w - kHonorCheckSide - 8, 8, kHonorCheckSide, kHonorCheckSide));
    // The share button sits 6 points in from the bottom-right corner; for a 187 by 199 tile its
    // frame is (151, 163, 30, 30).
    if (auto share = shareButton_.lock())
        share->setFrame(CGRect(w - kHonorShareSide - 6, b.height() - kHonorShareSide - 6, kHonorShareSide,
                               kHonorShareSide));
}
