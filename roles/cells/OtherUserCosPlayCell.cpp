#include "roles/cells/OtherUserCosPlayCell.h"

#include "api/records/CosplayRoleModel.h"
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

namespace {
constexpr CGFloat kOtherCosPlayInset = 15;
}  // namespace

std::shared_ptr<OtherUserCosPlayCell> OtherUserCosPlayCell::create() {
    auto cell = std::shared_ptr<OtherUserCosPlayCell>(new OtherUserCosPlayCell());
    UIView* content = cell->contentView();
    auto photo = UIImageView::create(CGRect(kOtherCosPlayInset, 10, kPhotoSide, kPhotoSide));
    auto name = UILabel::create();
    auto count = UILabel::create();
    auto unit = UILabel::create();
    for (const auto& view : std::vector<std::shared_ptr<UIView>>{photo, name, count, unit})
        content->addSubview(view);
    cell->roleHeaderImageView_ = photo;
    cell->roleNameLabel_ = name;
    cell->countLabel_ = count;
    cell->unitLabel_ = unit;
    return cell;
}

std::shared_ptr<OtherUserCosPlayCell> OtherUserCosPlayCell::CellWithTableView(UITableView& table) {
    return nib_row::dequeueOrLoad<OtherUserCosPlayCell>(table, nibName(), nibName(), [] { return create(); });
}

OtherUserCosPlayCell::OtherUserCosPlayCell()
    : UITableViewCell(UITableViewCellStyle::defaultStyle, nibName()) {}
OtherUserCosPlayCell::~OtherUserCosPlayCell() = default;

QString OtherUserCosPlayCell::nibName() {
    return QStringLiteral("OtherUserCosPlayCell");
}

void OtherUserCosPlayCell::registerNib() {
    nib_row::registerCreated<OtherUserCosPlayCell>(nibName());
}

void OtherUserCosPlayCell::awakeFromNib() {
    UITableViewCell::awakeFromNib();
    bottomLineView_ = UIView::create();
    bottomLineView_->setBackgroundColor(palette::grey220());
    contentView()->addSubview(bottomLineView_);
    if (auto photo = roleHeaderImageView_.lock()) {
        photo->layer()->setCornerRadius(photo->bounds().width() / 2);
        photo->setClipsToBounds(true);
    }
    if (auto name = roleNameLabel_.lock()) {
        textstyle::ink20().apply(*name);
    }
    if (auto count = countLabel_.lock()) {
        textstyle::ink20().apply(*count);
    }
    if (auto unit = unitLabel_.lock()) {
        textstyle::soft13().apply(*unit);
    }
}

void OtherUserCosPlayCell::setCosplayRoleModel(const std::shared_ptr<CosplayRoleModel>& model) {
    model_ = model;
    if (!model) return;
    if (auto photo = roleHeaderImageView_.lock())
        ImageLoader::shared()->load(photo, model->photourl,
                                    PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                                CGSize(kPhotoSide, kPhotoSide)));
    if (auto name = roleNameLabel_.lock()) name->setText(model->rolename);
    if (auto count = countLabel_.lock()) count->setText(QString::number(model->answerCount));
    if (auto unit = unitLabel_.lock()) unit->setText(QStringLiteral("次"));
    setNeedsLayout();
}

void OtherUserCosPlayCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat midY = b.height() / 2;
    auto photo = roleHeaderImageView_.lock();
    auto name = roleNameLabel_.lock();
    auto count = countLabel_.lock();
    auto unit = unitLabel_.lock();
    if (bottomLineView_)
        bottomLineView_->setFrame(CGRect(kOtherCosPlayInset, b.height() - 0.5,
                                         std::max<CGFloat>(0, b.width() - 2 * kOtherCosPlayInset), 0.5));
    if (!photo || !name || !count || !unit) return;
    photo->setFrame(CGRect(kOtherCosPlayInset, midY - kPhotoSide / 2, kPhotoSide, kPhotoSide));
    // The count and its unit sit on the right; the name takes what is left.
    const CGSize unitSize = unit->sizeThatFits(CGSize(100, b.height()));
    const CGSize countSize = count->sizeThatFits(CGSize(b.width() / 2, b.height()));
    const CGFloat unitX = b.width() - kOtherCosPlayInset - unitSize.width;
    unit->setFrame(CGRect(unitX, midY - unitSize.height / 2, unitSize.width, unitSize.height));
    const CGFloat countX = unitX - 4 - countSize.width;
    count->setFrame(CGRect(countX, midY - countSize.height / 2, countSize.width, countSize.height));
    const CGFloat nameX = photo->frame().maxX() + 12;
    const CGSize nameSize = name->sizeThatFits(CGSize(std::max<CGFloat>(0, countX - 10 - nameX), b.height()));
    name->setFrame(CGRect(nameX, midY - nameSize.height / 2,
                          std::min(nameSize.width, std::max<CGFloat>(0, countX - 10 - nameX)),
                          nameSize.height));
}
