/*
 * Shows one record of another user's honors. create builds the shared picture-and-name parts and
 * adds two square badge views, which the cell reaches only through weak pointers. setHonor fills
 * them from a HonorModel, and layoutSubviews places them from the right edge inward. The badge is
 * either a fixed large-star picture for an acquired record or comes from HonorCollectionViewCell's
 * badge builder, which also reports whether it spins. spin_ is stopped on every bind and when the
 * row leaves its window, and only setHonor starts it, so a reused row spins again only once it is
 * bound.
 */
#include "honor/cells/OtherUserHonorCell.h"

#include "api/records/HonorModel.h"
#include "honor/cells/HonorCollectionViewCell.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "widgets/NibRow.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextStyles.h"
#include "widgets/UIImageExtension.h"

namespace {
// Horizontal space between the special badge and the badge, and between the badge and the end of
// the name.
constexpr CGFloat kOtherHonorGap = 10;
}  // namespace

std::shared_ptr<OtherUserHonorCell> OtherUserHonorCell::create() {
    auto cell = std::shared_ptr<OtherUserHonorCell>(new OtherUserHonorCell());
    cell->buildPhotoAndName();
    auto ordinary = UIImageView::create(CGRect(0, 0, kBadgeSide, kBadgeSide));
    ordinary->setContentMode(UIViewContentMode::scaleAspectFit);
    auto senior = UIImageView::create(CGRect(0, 0, kBadgeSide, kBadgeSide));
    senior->setContentMode(UIViewContentMode::scaleAspectFit);
    cell->contentView()->addSubview(ordinary);
    cell->contentView()->addSubview(senior);
    // The fields are weak pointers, so every later use locks them and skips its step when a view
    // is gone.
    cell->ordinaryHonorImageView_ = ordinary;
    cell->seniorHonorImageView_ = senior;
    return cell;
}

std::shared_ptr<OtherUserHonorCell> OtherUserHonorCell::CellWithTableView(UITableView& table) {
    // The nib name serves as both the reuse identifier and the resource to load; create is passed
    // in as the builder.
    return nib_row::dequeueOrLoad<OtherUserHonorCell>(table, nibName(), nibName(), [] { return create(); });
}

OtherUserHonorCell::OtherUserHonorCell() : OtherUserCardCell(nibName()) {}
OtherUserHonorCell::~OtherUserHonorCell() = default;

QString OtherUserHonorCell::nibName() {
    return QStringLiteral("OtherUserHonorCell");
}

void OtherUserHonorCell::registerNib() {
    nib_row::registerCreated<OtherUserHonorCell>(nibName());
}

void OtherUserHonorCell::awakeFromNib() {
    OtherUserCardCell::awakeFromNib();
    // Applied after the base class's nib setup, so this is the last style set on the name.
    if (auto* name = roleNameLabel()) textstyle::inkCallout().apply(*name);
}

void OtherUserHonorCell::setHonor(const std::shared_ptr<HonorModel>& honor) {
    honor_ = honor;
    // The record is stored and the spin stopped before the null check, so binding null stops the
    // spin but leaves the earlier picture and texts in place.
    spin_.stop();
    if (!honor) return;
    loadPhoto(honor->photourl);
    if (auto* name = roleNameLabel()) name->setText(honor->user_name);
    if (auto ordinary = ordinaryHonorImageView_.lock()) {
        // Only badgeImageForHonor sets spins; an acquired record takes the fixed large-star
        // picture and never spins.
        bool spins = false;
        const UIImage badge = honor->honor_acquire
                                  ? UIImageExtension::imageWithName(QStringLiteral("honour_large-star"))
                                  : HonorCollectionViewCell::badgeImageForHonor(*honor, &spins);
        // A null badge image falls back to the default honor picture drawn at badge size.
        ordinary->setImage(badge.isNull() ? PictureOrPlaceholder::named(QStringLiteral("honour_default"),
                                                                        CGSize(kBadgeSide, kBadgeSide))
                                          : badge);
        if (spins) spin_.start(ordinary);
    }
    // A reused row must not keep an earlier record's special badge.
    if (auto senior = seniorHonorImageView_.lock())
        senior->setImage(honor->hasMonkey
                             ? UIImageExtension::imageWithName(QStringLiteral("honour_large_monkey"))
                             : UIImage());
    setNeedsLayout();
}

void OtherUserHonorCell::setSelected(bool selected, bool animated) {
    // Calls UITableViewCell's version directly, so any OtherUserCardCell handling of selection is
    // skipped.
    UITableViewCell::setSelected(selected, animated);
}

void OtherUserHonorCell::didMoveToWindow() {
    UITableViewCell::didMoveToWindow();
    // Only a removal stops the spin; moving into a window does not restart it.
    if (!window()) spin_.stop();
}

void OtherUserHonorCell::layoutSubviews() {
    OtherUserCardCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat midY = b.height() / 2;
    auto ordinary = ordinaryHonorImageView_.lock();
    auto senior = seniorHonorImageView_.lock();
    // Both weak views must still exist; otherwise the base layout is all that happens and the name
    // keeps its base placing.
    if (!ordinary || !senior) return;
    // The special badge at the right edge, the badge before it; the name takes what is left.
    const CGFloat seniorX = b.width() - kInset - kBadgeSide;
    senior->setBounds(CGRect(0, 0, kBadgeSide, kBadgeSide));
    senior->setCenter(CGPoint(seniorX + kBadgeSide / 2, midY));
    // Trace: the special badge starts at width − kInset − 30, the badge 40 pt before that (10 gap
    // plus 30 side), and the name must end 10 pt before the badge.
    const CGFloat ordinaryX = seniorX - kOtherHonorGap - kBadgeSide;
    // Bounds and centre: a turning badge keeps its transform.
    ordinary->setBounds(CGRect(0, 0, kBadgeSide, kBadgeSide));
    ordinary->setCenter(CGPoint(ordinaryX + kBadgeSide / 2, midY));
    placeName(ordinaryX - kOtherHonorGap);
}
