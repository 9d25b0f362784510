/*
 * Builds a collection item showing one user's round head with a count band over its lower edge.
 * create makes the views in code, awakeFromNib colours the band, and setCosplayer loads the head
 * picture and writes the count.
 */
#include "roles/cells/RepresentUserCell.h"

#include "api/records/VirtualRoleCosplayerModel.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"

namespace {
constexpr CGFloat kRepresentCountHeight = 16;
}

std::shared_ptr<RepresentUserCell> RepresentUserCell::create() {
    auto cell = std::shared_ptr<RepresentUserCell>(new RepresentUserCell());
    // The head is round and clipped, so the count over its foot reads as a band.
    auto head = UIImageView::create(CGRect(0, 0, kSide, kSide));
    head->layer()->setCornerRadius(kSide / 2);
    head->setClipsToBounds(true);
    // With kSide 60, the band covers y 44 to 60 across the full 60-point width.
    auto count = UILabel::create(CGRect(0, kSide - kRepresentCountHeight, kSide, kRepresentCountHeight));
    count->setFont(textfont::tag());
    count->setTextAlignment(NSTextAlignment::center);
    head->addSubview(count);
    cell->contentView()->addSubview(head);
    cell->headerImageView_ = head;
    cell->countLabel_ = count;
    return cell;
}

// The item starts as a kSide square, matching the head.
RepresentUserCell::RepresentUserCell() : UICollectionViewCell(CGRect(0, 0, kSide, kSide)) {}
RepresentUserCell::~RepresentUserCell() = default;

QString RepresentUserCell::nibName() {
    return QStringLiteral("RepresentUserCell");
}

void RepresentUserCell::registerNib() {
    nib_row::registerCreated<RepresentUserCell>(nibName());
}

void RepresentUserCell::awakeFromNib() {
    UICollectionViewCell::awakeFromNib();
    // The count is reached through a weak reference; if the label is gone, no colours are set.
    if (auto count = countLabel_.lock()) {
        count->setBackgroundColor(palette::black50());
        count->setTextColor(palette::background());
    }
}

void RepresentUserCell::setCosplayer(const std::shared_ptr<VirtualRoleCosplayerModel>& cosplayer) {
    cosplayer_ = cosplayer;
    if (auto head = headerImageView_.lock())
        ImageLoader::shared()->load(
            head, cosplayer ? cosplayer->icon_url : QString(),
            PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"), CGSize(kSide, kSide)));
    // A null cosplayer shows the placeholder through an empty URL and a count of 0. Otherwise
    // xiliNum is printed as digits.
    if (auto count = countLabel_.lock()) count->setText(QString::number(cosplayer ? cosplayer->xiliNum : 0));
}
