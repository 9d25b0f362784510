/*
 * Builds and fills a collection cell that shows one role: a circular image, a caption label under
 * it, and a third label that runs from the image's center to the right edge. The static create()
 * constructs the cell, then runs layoutUI(), which makes the three subviews and asks for
 * constraints. updateConstraints() adds those constraints, once, and layoutSubviews() rounds the
 * image from its laid-out width. setRoleModel() is what a reused cell gets for each entry: it
 * picks the image source by the model's roleType, sets the selection ring and the name color, and
 * forces an immediate layout.
 */
#include "search/cells/NewsCorrelationRoleCollectionViewCell.h"

#include "api/records/NewsRoleModel.h"
#include "platform/kits/ImageLoader.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextStyles.h"

namespace {
const QString kRoleCellPlaceholder = QStringLiteral("ic_answer_photo_default");
constexpr CGSize kRoleCellAvatar(40, 40);
}  // namespace

std::shared_ptr<NewsCorrelationRoleCollectionViewCell> NewsCorrelationRoleCollectionViewCell::create(
    const CGRect& frame) {
    // The constructor is protected, so make_shared cannot reach it. create() is the way to get a
    // cell whose subviews exist, because layoutUI() must run before updateConstraints(),
    // layoutSubviews() or setRoleModel() touch them.
    auto cell = std::shared_ptr<NewsCorrelationRoleCollectionViewCell>(
        new NewsCorrelationRoleCollectionViewCell(frame));
    cell->layoutUI();
    return cell;
}

NewsCorrelationRoleCollectionViewCell::NewsCorrelationRoleCollectionViewCell(const CGRect& frame)
    : UICollectionViewCell(frame) {}
NewsCorrelationRoleCollectionViewCell::~NewsCorrelationRoleCollectionViewCell() = default;

QString NewsCorrelationRoleCollectionViewCell::identifier() {
    return QStringLiteral("NewsCorrelationRoleCollectionViewCell");
}

void NewsCorrelationRoleCollectionViewCell::layoutUI() {
    contLabel_ = UILabel::create();
    roleHeaderImageView_ = UIImageView::create();
    roleHeaderImageView_->setClipsToBounds(true);
    // The border color is set once here; setRoleModel() only switches the border width between 0
    // and 1 to mark the chosen entry.
    roleHeaderImageView_->layer()->setBorderColor(palette::accent());
    roleNameLabel_ = UILabel::create();
    roleNameLabel_->setTextAlignment(NSTextAlignment::center);
    textstyle::inkCaption().apply(*roleNameLabel_);
    roleNameLabel_->setAdjustsFontSizeToFitWidth(true);
    UIView* content = contentView();
    content->addSubview(contLabel_);
    content->addSubview(roleHeaderImageView_);
    content->addSubview(roleNameLabel_);
    setNeedsUpdateConstraints();
}

void NewsCorrelationRoleCollectionViewCell::updateConstraints() {
    // didSetup_ makes sure the three views get their constraints only once, however often the
    // system asks for a constraint update.
    if (!didSetup_) {
        didSetup_ = true;
        const UIView* content = contentView();
        const UIView* avatar = roleHeaderImageView_.get();
        contLabel_->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(content->topAnchor()).offset(2);
            m.leading().equalTo(avatar->centerXAnchor());
            m.trailing().equalTo(content->trailingAnchor());
        });
        roleHeaderImageView_->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(content->topAnchor()).offset(2.5);
            m.centerX().equalTo(content->centerXAnchor());
            // Width and height both follow the content width, so the image stays square: a 60-wide
            // content view gives a 50x50 image whose top sits 2.5 below the content's top.
            m.width().equalTo(content->widthAnchor()).offset(-10);
            m.height().equalTo(content->widthAnchor()).offset(-10);
        });
        roleNameLabel_->makeConstraints([&](ConstraintMaker& m) {
            // The name hangs 5 below the image and spans the full content width, so long names
            // shrink to fit rather than overflow.
            m.top().equalTo(avatar->bottomAnchor()).offset(5);
            m.leading().trailing().equalTo(content);
        });
    }
    UICollectionViewCell::updateConstraints();
}

void NewsCorrelationRoleCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    // The avatar's frame comes from the content view's constraints.
    contentView()->layoutIfNeeded();
    // Half the width of a square frame gives a circle: a 50-wide image gets a radius of 25.
    roleHeaderImageView_->layer()->setCornerRadius(roleHeaderImageView_->frame().width() / 2);
}

void NewsCorrelationRoleCollectionViewCell::setRoleModel(const std::shared_ptr<NewsRoleModel>& model) {
    roleModel_ = model;
    // A null model counts as type 0, but it fails the model test and falls to the else branch, so
    // it shows the default placeholder rather than a load.
    const quint64 type = model ? model->roleType : 0;
    if (model && type == 0) {
        ImageLoader::shared()->load(roleHeaderImageView_, model->photourl,
                                    PictureOrPlaceholder::named(kRoleCellPlaceholder, kRoleCellAvatar));
    } else {
        // No load may land here later: a reused cell keeps nothing of its last entry.
        ImageLoader::shared()->cancelLoads(roleHeaderImageView_.get());
        // Types 1 and 3 show the "plus" image. Any other non-zero type, or no model at all, shows
        // the default placeholder.
        roleHeaderImageView_->setImage(
            type == 1 || type == 3 ? PictureOrPlaceholder::named(QStringLiteral("plus"), kRoleCellAvatar)
                                   : PictureOrPlaceholder::named(kRoleCellPlaceholder, kRoleCellAvatar));
    }
    // Selection comes only from the model's flag; a null model always renders unselected, with no
    // ring and the normal text color.
    const bool selected = model && model->selected;
    roleHeaderImageView_->layer()->setBorderWidth(selected ? 1 : 0);
    roleNameLabel_->setTextColor(selected ? palette::accent() : palette::text());
    roleNameLabel_->setText(model ? model->rolename : QString());
    // Runs layoutSubviews() right away, so the circle's radius matches the current frame before
    // the cell appears.
    setNeedsLayout();
    layoutIfNeeded();
}
