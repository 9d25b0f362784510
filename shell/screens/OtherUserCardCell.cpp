/*
 * Lays out the parts shared by every user-card row: a round photo, a name label and a bottom
 * hairline, all placed from the content view's bounds. Subclasses call buildPhotoAndName to create
 * the photo and name, then use loadPhoto and placeName for them. The cell keeps only weak
 * references to those two, so the content view owns them.
 */
#include "shell/screens/OtherUserCardCell.h"

#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"

#include <algorithm>

OtherUserCardCell::OtherUserCardCell(const QString& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::defaultStyle, reuseIdentifier) {}
OtherUserCardCell::~OtherUserCardCell() = default;

UIImageView* OtherUserCardCell::roleHeaderImageView() const {
    // Null before buildPhotoAndName has run, or once the content view no longer holds the photo.
    return roleHeaderImageView_.lock().get();
}

UILabel* OtherUserCardCell::roleNameLabel() const {
    return roleNameLabel_.lock().get();
}

void OtherUserCardCell::buildPhotoAndName() {
    auto photo = UIImageView::create(CGRect(kInset, 10, kPhotoSide, kPhotoSide));
    auto name = UILabel::create();
    contentView()->addSubview(photo);
    contentView()->addSubview(name);
    roleHeaderImageView_ = photo;
    roleNameLabel_ = name;
}

void OtherUserCardCell::awakeFromNib() {
    UITableViewCell::awakeFromNib();
    bottomLineView_ = UIView::create();
    bottomLineView_->setBackgroundColor(palette::profileRule());
    contentView()->addSubview(bottomLineView_);
    // The radius reads the photo's current width, so the rounding applies only if the photo
    // already exists at this point; at 45 pt wide the radius is 22.5, a full circle.
    if (auto photo = roleHeaderImageView_.lock()) {
        photo->layer()->setCornerRadius(photo->bounds().width() / 2);
        photo->setClipsToBounds(true);
    }
}

void OtherUserCardCell::loadPhoto(const QString& url) {
    if (auto photo = roleHeaderImageView_.lock())
        ImageLoader::shared()->load(photo, url,
                                    PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                                CGSize(kPhotoSide, kPhotoSide)));
}

void OtherUserCardCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    if (bottomLineView_)
        bottomLineView_->setFrame(
            CGRect(kInset, b.height() - 0.5, std::max<CGFloat>(0, b.width() - 2 * kInset), 0.5));
    if (auto photo = roleHeaderImageView_.lock())
        photo->setFrame(CGRect(kInset, b.height() / 2 - kPhotoSide / 2, kPhotoSide, kPhotoSide));
}

CGFloat OtherUserCardCell::nameX() const {
    return kInset + kPhotoSide + 12;
}

void OtherUserCardCell::placeName(CGFloat end) {
    auto name = roleNameLabel_.lock();
    if (!name) return;
    const CGRect b = contentView()->bounds();
    // Example: with end 300 the name starts at 15 + 45 + 12 = 72 and gets at most 228 pt; a
    // shorter text keeps its fitted width.
    const CGFloat room = std::max<CGFloat>(0, end - nameX());
    const CGSize fit = name->sizeThatFits(CGSize(room, b.height()));
    name->setFrame(CGRect(nameX(), b.height() / 2 - fit.height / 2, std::min(fit.width, room), fit.height));
}
