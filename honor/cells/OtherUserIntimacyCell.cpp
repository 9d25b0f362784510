/*
 * Shows one intimacy record of another user. create adds a heart picture, a relation label and a
 * reward picture to the shared picture-and-name row and holds them weakly. awakeFromNib styles
 * them and hides the heart, and setIntimacy fills them from an IntimacyModel. levelImageName picks
 * the highest reward reached, checking level_4, then level_3, then level_2. layoutSubviews pins
 * the reward picture at the right edge and fits the name, heart and relation tag into the room
 * before it, leaving the name whatever the other two do not need.
 */
#include "honor/cells/OtherUserIntimacyCell.h"

#include "api/records/IntimacyModel.h"
#include "platform/ui/CALayer.h"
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
// Gap between neighbouring parts of the line and before the reward picture; kRelationPadding is
// the tag's inner margin on each side.
constexpr CGFloat kOtherIntimacyGap = 8;
constexpr CGFloat kRelationPadding = 6;
}  // namespace

std::shared_ptr<OtherUserIntimacyCell> OtherUserIntimacyCell::create() {
    auto cell = std::shared_ptr<OtherUserIntimacyCell>(new OtherUserIntimacyCell());
    cell->buildPhotoAndName();
    auto andView = UIImageView::create(CGRect(0, 0, kAndSide, kAndSide));
    andView->setImage(
        PictureOrPlaceholder::named(QStringLiteral("intimacy_and"), CGSize(kAndSide, kAndSide)));
    auto relation = UILabel::create();
    relation->setTextAlignment(NSTextAlignment::center);
    auto level = UIImageView::create(CGRect(0, 0, kLevelSide, kLevelSide));
    level->setContentMode(UIViewContentMode::scaleAspectFit);
    // All three go into the content view here; the cell keeps only weak pointers, so
    // layoutSubviews returns early if any is gone.
    for (const auto& view : std::vector<std::shared_ptr<UIView>>{andView, relation, level})
        cell->contentView()->addSubview(view);
    cell->andImageView_ = andView;
    cell->relationLabel_ = relation;
    cell->levelImageView_ = level;
    return cell;
}

std::shared_ptr<OtherUserIntimacyCell> OtherUserIntimacyCell::CellWithTableView(UITableView& table) {
    return nib_row::dequeueOrLoad<OtherUserIntimacyCell>(table, nibName(), nibName(),
                                                         [] { return create(); });
}

OtherUserIntimacyCell::OtherUserIntimacyCell() : OtherUserCardCell(nibName()) {}
OtherUserIntimacyCell::~OtherUserIntimacyCell() = default;

QString OtherUserIntimacyCell::nibName() {
    return QStringLiteral("OtherUserIntimacyCell");
}

void OtherUserIntimacyCell::registerNib() {
    nib_row::registerCreated<OtherUserIntimacyCell>(nibName());
}

// level_1 has no picture here, since it only shows the heart; a record without levels 2 to 4 gets
// a null string, which setIntimacy turns into an empty image.
QString OtherUserIntimacyCell::levelImageName(const IntimacyModel& intimacy) {
    if (intimacy.level_4) return QStringLiteral("honor_redName_selected");
    if (intimacy.level_3) return QStringLiteral("daiyan_gaoji_selected");
    if (intimacy.level_2) return QStringLiteral("daiyan_chuji_selected");
    return QString();
}

void OtherUserIntimacyCell::awakeFromNib() {
    OtherUserCardCell::awakeFromNib();
    if (auto* name = roleNameLabel()) textstyle::inkLargeTitle().apply(*name);
    // The heart starts hidden; setIntimacy shows it only when level_1 is set.
    if (auto andView = andImageView_.lock()) andView->setHidden(true);
    if (auto relation = relationLabel_.lock()) {
        // The corner radius takes effect on the background only together with clipping.
        relation->layer()->setCornerRadius(5);
        relation->setClipsToBounds(true);
        textstyle::inkSubhead().apply(*relation);
        relation->setBackgroundColor(palette::intimacyRowBlue());
    }
}

void OtherUserIntimacyCell::setIntimacy(const std::shared_ptr<IntimacyModel>& intimacy) {
    intimacy_ = intimacy;
    // A null record is stored but leaves the previous texts and pictures showing.
    if (!intimacy) return;
    loadPhoto(intimacy->photoUrl);
    // Set on every bind: a reused row must not keep another role's name or heart.
    if (auto* name = roleNameLabel()) name->setText(intimacy->roleName);
    if (auto andView = andImageView_.lock()) andView->setHidden(!intimacy->level_1);
    if (auto relation = relationLabel_.lock()) {
        relation->setText(intimacy->relation);
        // An empty relation hides the tag, and layoutSubviews then gives it no room.
        relation->setHidden(intimacy->relation.isEmpty());
    }
    if (auto level = levelImageView_.lock()) {
        const QString picture = levelImageName(*intimacy);
        // The null string from levelImageName becomes an empty image, which clears a reused row's
        // picture.
        level->setImage(picture.isNull() ? UIImage() : UIImageExtension::imageWithName(picture));
    }
    setNeedsLayout();
}

// Trace: if the tag text fits 50×16, the tag becomes 62×20; with the heart shown, andRoom is 24
// and tagRoom 70, so the name must end 94 pt before end; the heart then sits 8 pt after the name
// and the tag 24 pt after the heart's left edge.
void OtherUserIntimacyCell::layoutSubviews() {
    OtherUserCardCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat midY = b.height() / 2;
    auto* name = roleNameLabel();
    auto andView = andImageView_.lock();
    auto relation = relationLabel_.lock();
    auto level = levelImageView_.lock();
    if (!name || !andView || !relation || !level) return;
    const CGFloat levelX = b.width() - kInset - kLevelSide;
    level->setFrame(CGRect(levelX, midY - kLevelSide / 2, kLevelSide, kLevelSide));
    // Name, heart and relation tag on one line; the tag keeps its width, the name gives way.
    const CGFloat end = levelX - kOtherIntimacyGap;
    // The text is measured against half the row's width; an empty text gets a zero size, so the
    // padding is added only to real text.
    CGSize tag =
        relation->text().isEmpty() ? CGSize() : relation->sizeThatFits(CGSize(b.width() / 2, b.height()));
    if (!relation->text().isEmpty()) tag = CGSize(tag.width + 2 * kRelationPadding, tag.height + 4);
    const CGFloat andRoom = andView->isHidden() ? 0 : kAndSide + kOtherIntimacyGap;
    const CGFloat tagRoom = tag.width > 0 ? tag.width + kOtherIntimacyGap : 0;
    placeName(end - andRoom - tagRoom);
    // Starts where the name actually ends after placeName, so a short name pulls the heart and tag
    // left.
    CGFloat x = name->frame().maxX() + kOtherIntimacyGap;
    andView->setFrame(CGRect(x, midY - kAndSide / 2, kAndSide, kAndSide));
    // A hidden heart still gets a frame, but x moves past it only when it is shown.
    if (!andView->isHidden()) x += kAndSide + kOtherIntimacyGap;
    // The tag's width is cut to the room left before end and never drops below zero.
    relation->setFrame(
        CGRect(x, midY - tag.height / 2, std::min(tag.width, std::max<CGFloat>(0, end - x)), tag.height));
}
