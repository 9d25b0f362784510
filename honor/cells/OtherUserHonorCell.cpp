#include "honor/cells/OtherUserHonorCell.h"

#include "api/records/HonorModel.h"
#include "honor/cells/HonorCollectionViewCell.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextStyles.h"
#include "widgets/UIImageExtension.h"

#include <algorithm>

namespace {
constexpr CGFloat kOtherHonorInset = 15;
constexpr CGFloat kOtherHonorGap = 10;
}  // namespace

std::shared_ptr<OtherUserHonorCell> OtherUserHonorCell::create() {
    auto cell = std::shared_ptr<OtherUserHonorCell>(new OtherUserHonorCell());
    UIView* content = cell->contentView();
    auto photo = UIImageView::create(CGRect(kOtherHonorInset, 10, kPhotoSide, kPhotoSide));
    auto name = UILabel::create();
    auto ordinary = UIImageView::create(CGRect(0, 0, kBadgeSide, kBadgeSide));
    ordinary->setContentMode(UIViewContentMode::scaleAspectFit);
    auto senior = UIImageView::create(CGRect(0, 0, kBadgeSide, kBadgeSide));
    senior->setContentMode(UIViewContentMode::scaleAspectFit);
    for (const auto& view : std::vector<std::shared_ptr<UIView>>{photo, name, ordinary, senior})
        content->addSubview(view);
    cell->roleHeaderImageView_ = photo;
    cell->roleNameLabel_ = name;
    cell->ordinaryHonorImageView_ = ordinary;
    cell->seniorHonorImageView_ = senior;
    return cell;
}

std::shared_ptr<OtherUserHonorCell> OtherUserHonorCell::CellWithTableView(UITableView& table) {
    return nib_row::dequeueOrLoad<OtherUserHonorCell>(table, nibName(), nibName(), [] { return create(); });
}

OtherUserHonorCell::OtherUserHonorCell() : UITableViewCell(UITableViewCellStyle::defaultStyle, nibName()) {}
OtherUserHonorCell::~OtherUserHonorCell() = default;

QString OtherUserHonorCell::nibName() {
    return QStringLiteral("OtherUserHonorCell");
}

void OtherUserHonorCell::registerNib() {
    nib_row::registerCreated<OtherUserHonorCell>(nibName());
}

void OtherUserHonorCell::awakeFromNib() {
    UITableViewCell::awakeFromNib();
    bottomLineView_ = UIView::create();
    bottomLineView_->setBackgroundColor(palette::grey220());
    contentView()->addSubview(bottomLineView_);
    if (auto photo = roleHeaderImageView_.lock()) {
        photo->layer()->setCornerRadius(photo->bounds().width() / 2);
        photo->setClipsToBounds(true);
    }
    if (auto name = roleNameLabel_.lock()) {
        textstyle::ink15().apply(*name);
    }
}

void OtherUserHonorCell::setHonor(const std::shared_ptr<HonorModel>& honor) {
    honor_ = honor;
    spin_.stop();
    if (!honor) return;
    if (auto photo = roleHeaderImageView_.lock())
        ImageLoader::shared()->load(photo, honor->photourl,
                                    PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                                CGSize(kPhotoSide, kPhotoSide)));
    if (auto name = roleNameLabel_.lock()) name->setText(honor->user_name);
    if (auto ordinary = ordinaryHonorImageView_.lock()) {
        bool spins = false;
        const UIImage badge = honor->honor_acquire
                                  ? UIImageExtension::imageWithName(QStringLiteral("honour_large-star"))
                                  : HonorCollectionViewCell::badgeImageForHonor(*honor, &spins);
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
    UITableViewCell::setSelected(selected, animated);
}

void OtherUserHonorCell::didMoveToWindow() {
    UITableViewCell::didMoveToWindow();
    if (!window()) spin_.stop();
}

void OtherUserHonorCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat midY = b.height() / 2;
    if (bottomLineView_)
        bottomLineView_->setFrame(CGRect(kOtherHonorInset, b.height() - 0.5,
                                         std::max<CGFloat>(0, b.width() - 2 * kOtherHonorInset), 0.5));
    auto photo = roleHeaderImageView_.lock();
    auto name = roleNameLabel_.lock();
    auto ordinary = ordinaryHonorImageView_.lock();
    auto senior = seniorHonorImageView_.lock();
    if (!photo || !name || !ordinary || !senior) return;
    photo->setFrame(CGRect(kOtherHonorInset, midY - kPhotoSide / 2, kPhotoSide, kPhotoSide));
    // The special badge at the right edge, the badge before it; the name takes what is left.
    const CGFloat seniorX = b.width() - kOtherHonorInset - kBadgeSide;
    senior->setBounds(CGRect(0, 0, kBadgeSide, kBadgeSide));
    senior->setCenter(CGPoint(seniorX + kBadgeSide / 2, midY));
    const CGFloat ordinaryX = seniorX - kOtherHonorGap - kBadgeSide;
    // Bounds and centre: a turning badge keeps its transform.
    ordinary->setBounds(CGRect(0, 0, kBadgeSide, kBadgeSide));
    ordinary->setCenter(CGPoint(ordinaryX + kBadgeSide / 2, midY));
    const CGFloat nameX = photo->frame().maxX() + 12;
    const CGFloat room = std::max<CGFloat>(0, ordinaryX - kOtherHonorGap - nameX);
    const CGSize fit = name->sizeThatFits(CGSize(room, b.height()));
    name->setFrame(CGRect(nameX, midY - fit.height / 2, std::min(fit.width, room), fit.height));
}
