#include "honor/cells/OtherUserIntimacyCell.h"

#include "api/records/IntimacyModel.h"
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
constexpr CGFloat kOtherIntimacyInset = 15;
constexpr CGFloat kOtherIntimacyGap = 8;
constexpr CGFloat kRelationPadding = 6;
}  // namespace

std::shared_ptr<OtherUserIntimacyCell> OtherUserIntimacyCell::create() {
    auto cell = std::shared_ptr<OtherUserIntimacyCell>(new OtherUserIntimacyCell());
    UIView* content = cell->contentView();
    auto photo = UIImageView::create(CGRect(kOtherIntimacyInset, 10, kPhotoSide, kPhotoSide));
    auto name = UILabel::create();
    auto andView = UIImageView::create(CGRect(0, 0, kAndSide, kAndSide));
    andView->setImage(
        PictureOrPlaceholder::named(QStringLiteral("intimacy_and"), CGSize(kAndSide, kAndSide)));
    auto relation = UILabel::create();
    relation->setTextAlignment(NSTextAlignment::center);
    auto level = UIImageView::create(CGRect(0, 0, kLevelSide, kLevelSide));
    level->setContentMode(UIViewContentMode::scaleAspectFit);
    for (const auto& view : std::vector<std::shared_ptr<UIView>>{photo, name, andView, relation, level})
        content->addSubview(view);
    cell->roleHeaderImageView_ = photo;
    cell->roleNameLabel_ = name;
    cell->andImageView_ = andView;
    cell->relationLabel_ = relation;
    cell->levelImageView_ = level;
    return cell;
}

std::shared_ptr<OtherUserIntimacyCell> OtherUserIntimacyCell::CellWithTableView(UITableView& table) {
    return nib_row::dequeueOrLoad<OtherUserIntimacyCell>(table, nibName(), nibName(),
                                                         [] { return create(); });
}

OtherUserIntimacyCell::OtherUserIntimacyCell()
    : UITableViewCell(UITableViewCellStyle::defaultStyle, nibName()) {}
OtherUserIntimacyCell::~OtherUserIntimacyCell() = default;

QString OtherUserIntimacyCell::nibName() {
    return QStringLiteral("OtherUserIntimacyCell");
}

void OtherUserIntimacyCell::registerNib() {
    nib_row::registerCreated<OtherUserIntimacyCell>(nibName());
}

QString OtherUserIntimacyCell::levelImageName(const IntimacyModel& intimacy) {
    if (intimacy.level_4) return QStringLiteral("honor_redName_selected");
    if (intimacy.level_3) return QStringLiteral("daiyan_gaoji_selected");
    if (intimacy.level_2) return QStringLiteral("daiyan_chuji_selected");
    return QString();
}

void OtherUserIntimacyCell::awakeFromNib() {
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
    if (auto andView = andImageView_.lock()) andView->setHidden(true);
    if (auto relation = relationLabel_.lock()) {
        relation->layer()->setCornerRadius(5);
        relation->setClipsToBounds(true);
        textstyle::ink16().apply(*relation);
        relation->setBackgroundColor(palette::intimacyRowBlue());
    }
}

void OtherUserIntimacyCell::setIntimacy(const std::shared_ptr<IntimacyModel>& intimacy) {
    intimacy_ = intimacy;
    if (!intimacy) return;
    if (auto photo = roleHeaderImageView_.lock())
        ImageLoader::shared()->load(photo, intimacy->photoUrl,
                                    PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                                CGSize(kPhotoSide, kPhotoSide)));
    // Set on every bind: a reused row must not keep another role's name or heart.
    if (auto name = roleNameLabel_.lock()) name->setText(intimacy->roleName);
    if (auto andView = andImageView_.lock()) andView->setHidden(!intimacy->level_1);
    if (auto relation = relationLabel_.lock()) {
        relation->setText(intimacy->relation);
        relation->setHidden(intimacy->relation.isEmpty());
    }
    if (auto level = levelImageView_.lock()) {
        const QString picture = levelImageName(*intimacy);
        level->setImage(picture.isNull() ? UIImage() : UIImageExtension::imageWithName(picture));
    }
    setNeedsLayout();
}

void OtherUserIntimacyCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat midY = b.height() / 2;
    if (bottomLineView_)
        bottomLineView_->setFrame(CGRect(kOtherIntimacyInset, b.height() - 0.5,
                                         std::max<CGFloat>(0, b.width() - 2 * kOtherIntimacyInset), 0.5));
    auto photo = roleHeaderImageView_.lock();
    auto name = roleNameLabel_.lock();
    auto andView = andImageView_.lock();
    auto relation = relationLabel_.lock();
    auto level = levelImageView_.lock();
    if (!photo || !name || !andView || !relation || !level) return;
    photo->setFrame(CGRect(kOtherIntimacyInset, midY - kPhotoSide / 2, kPhotoSide, kPhotoSide));
    const CGFloat levelX = b.width() - kOtherIntimacyInset - kLevelSide;
    level->setFrame(CGRect(levelX, midY - kLevelSide / 2, kLevelSide, kLevelSide));
    // Name, heart and relation tag on one line; the tag keeps its width, the name gives way.
    const CGFloat nameX = photo->frame().maxX() + 12;
    const CGFloat end = levelX - kOtherIntimacyGap;
    CGSize tag =
        relation->text().isEmpty() ? CGSize() : relation->sizeThatFits(CGSize(b.width() / 2, b.height()));
    if (!relation->text().isEmpty()) tag = CGSize(tag.width + 2 * kRelationPadding, tag.height + 4);
    const CGFloat andRoom = andView->isHidden() ? 0 : kAndSide + kOtherIntimacyGap;
    const CGFloat tagRoom = tag.width > 0 ? tag.width + kOtherIntimacyGap : 0;
    const CGFloat room = std::max<CGFloat>(0, end - nameX - andRoom - tagRoom);
    const CGSize fit = name->sizeThatFits(CGSize(room, b.height()));
    name->setFrame(CGRect(nameX, midY - fit.height / 2, std::min(fit.width, room), fit.height));
    CGFloat x = name->frame().maxX() + kOtherIntimacyGap;
    andView->setFrame(CGRect(x, midY - kAndSide / 2, kAndSide, kAndSide));
    if (!andView->isHidden()) x += kAndSide + kOtherIntimacyGap;
    relation->setFrame(
        CGRect(x, midY - tag.height / 2, std::min(tag.width, std::max<CGFloat>(0, end - x)), tag.height));
}
