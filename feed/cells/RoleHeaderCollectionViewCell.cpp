/*
 * Draws one role item of a strip: a square avatar clipped to a circle, with the role's name
 * centred below it. create runs layoutUI after construction; the setters then load the avatar and
 * set the name. layoutSubviews recomputes the corner radius from the avatar's laid-out width, so
 * the circle follows any item size.
 */
#include "feed/cells/RoleHeaderCollectionViewCell.h"

#include "platform/kits/ImageLoader.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextStyles.h"

std::shared_ptr<RoleHeaderCollectionViewCell> RoleHeaderCollectionViewCell::create(const CGRect& frame) {
    auto cell = std::shared_ptr<RoleHeaderCollectionViewCell>(new RoleHeaderCollectionViewCell(frame));
    cell->layoutUI();
    return cell;
}

RoleHeaderCollectionViewCell::RoleHeaderCollectionViewCell(const CGRect& frame)
    : UICollectionViewCell(frame) {}
RoleHeaderCollectionViewCell::~RoleHeaderCollectionViewCell() = default;

QString RoleHeaderCollectionViewCell::identifier() {
    return QStringLiteral("RoleHeaderCollectionViewCell");
}

void RoleHeaderCollectionViewCell::layoutUI() {
    UIView* content = contentView();
    roleHeaderImageView_ = UIImageView::create();
    roleHeaderImageView_->setClipsToBounds(true);
    content->addSubview(roleHeaderImageView_);
    roleNameLabel_ = UILabel::create();
    roleNameLabel_->setTextAlignment(NSTextAlignment::center);
    textstyle::inkCaption().apply(*roleNameLabel_);
    roleNameLabel_->setAlpha(1);
    roleNameLabel_->setAdjustsFontSizeToFitWidth(true);
    roleNameLabel_->setMinimumScaleFactor(0.5);
    content->addSubview(roleNameLabel_);

    // didSetup_ keeps the constraints from being added twice; the subviews above are still created
    // on every call.
    if (didSetup_) return;
    didSetup_ = true;
    roleHeaderImageView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(content);
        m.centerX().equalTo(content);
        // Width and height both follow the content width minus 10, so the avatar stays square: a
        // 60 pt item gives a 50 by 50 picture.
        m.width().equalTo(content->widthAnchor()).offset(-10);
        m.height().equalTo(content->widthAnchor()).offset(-10);
    });
    roleNameLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(roleHeaderImageView_->bottomAnchor()).offset(5);
        m.leading().trailing().equalTo(content);
    });
}

void RoleHeaderCollectionViewCell::setRoleUrl(const QString& url) {
    roleUrl_ = url;
    ImageLoader::shared()->load(
        roleHeaderImageView_, url,
        PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"), CGSize(40, 40)));
    setNeedsLayout();
    // Laying out at once gives the image view its frame now, so the radius in layoutSubviews
    // matches the avatar the picture loads into.
    layoutIfNeeded();
}

void RoleHeaderCollectionViewCell::setRoleName(const QString& name) {
    roleName_ = name;
    roleNameLabel_->setText(name);
}

void RoleHeaderCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    // The content view is laid out first so the avatar's frame is current; half its width then
    // makes the circle, 25 pt for a 50 pt avatar.
    contentView()->layoutIfNeeded();
    roleHeaderImageView_->layer()->setCornerRadius(roleHeaderImageView_->frame().size.width / 2);
}
