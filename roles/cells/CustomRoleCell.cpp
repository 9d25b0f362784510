/*
 * Builds the custom role picker row from its view resource or, when that yields no cell of this
 * type, by hand through create, and styles it in awakeFromNib. Table code gets rows through
 * cellWithTableView, which reuses a dequeued row first. Selection recolours the name, and each
 * layoutSubviews pass places the round picture and the name from the content view's bounds.
 */
#include "roles/cells/CustomRoleCell.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "widgets/Palette.h"

namespace {
constexpr CGFloat kCustomRolePhotoLeft = 10;
constexpr CGFloat kCustomRoleNameGap = 10;
constexpr CGFloat kCustomRoleNameFont = 16;
constexpr CGFloat kCustomRoleRowHeight = 60;

}  // namespace

std::shared_ptr<CustomRoleCell> CustomRoleCell::create() {
    // The views are built right after construction, so they exist before awakeFromNib styles them
    // or layoutSubviews places them.
    std::shared_ptr<CustomRoleCell> cell(new CustomRoleCell());
    cell->build();
    return cell;
}

CustomRoleCell::CustomRoleCell() : UITableViewCell(UITableViewCellStyle::defaultStyle, identifier()) {}
CustomRoleCell::~CustomRoleCell() = default;

QString CustomRoleCell::nibName() {
    return QStringLiteral("CustomRoleCell");
}
QString CustomRoleCell::identifier() {
    return QStringLiteral("CustomRoleCellID");
}

// The resource's arrangement: the views, unstyled (awakeFromNib styles them).
void CustomRoleCell::build() {
    // The 320-point width only seeds the frame; layoutSubviews recomputes every subview from the
    // real bounds.
    setFrame(CGRect(0, 0, 320, kCustomRoleRowHeight));
    headerImageView_ = UIImageView::create(CGRect(0, 0, kPhotoSide, kPhotoSide));
    contentView()->addSubview(headerImageView_);
    roleName_ = UILabel::create();
    roleName_->setFont(UIFont::systemFontOfSize(kCustomRoleNameFont));
    roleName_->setTextColor(palette::outline());
    contentView()->addSubview(roleName_);
}

void CustomRoleCell::awakeFromNib() {
    UITableViewCell::awakeFromNib();
    // A radius of half the 40-point side, 20, together with clipping, makes the square picture
    // round.
    headerImageView_->layer()->setCornerRadius(kPhotoSide / 2);
    headerImageView_->setClipsToBounds(true);
    roleName_->setBackgroundColor(palette::clear());
    setBackgroundColor(palette::clear());
    contentView()->setBackgroundColor(palette::clear());
}

std::shared_ptr<CustomRoleCell> CustomRoleCell::customRoleCell() {
    auto nib = UINib::nibWithNibName(nibName());
    const auto views = nib ? nib->instantiate() : std::vector<std::shared_ptr<UIView>>{};
    // Only the resource's last top-level view is tried; if it is not a CustomRoleCell, the
    // fallback below runs.
    auto cell = views.empty() ? nullptr : std::dynamic_pointer_cast<CustomRoleCell>(views.back());
    if (!cell) {
        // Without the resource a cell made here stands in, styled the same.
        cell = create();
        // awakeFromNib is called by hand here because this cell did not come from the resource.
        cell->awakeFromNib();
    }
    return cell;
}

std::shared_ptr<CustomRoleCell> CustomRoleCell::cellWithTableView(UITableView& table) {
    auto cell = std::dynamic_pointer_cast<CustomRoleCell>(table.dequeueReusableCell(identifier()));
    if (!cell) cell = customRoleCell();
    // The selection style is set on every returned row, reused ones included.
    cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
    return cell;
}

void CustomRoleCell::setSelected(bool selected, bool animated) {
    UITableViewCell::setSelected(selected, animated);
    roleName_->setTextColor(selected ? palette::background() : palette::outline());
}

void CustomRoleCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    // The picture is centred vertically: in a 60-point row, its top is at (60 - 40) / 2 = 10.
    headerImageView_->setFrame(
        CGRect(kCustomRolePhotoLeft, (b.size.height - kPhotoSide) / 2, kPhotoSide, kPhotoSide));
    // The name starts 10 points past the picture's right edge, at 10 + 40 + 10 = 60, which leaves
    // 260 points of a 320-point row; the max below keeps the width from going negative on a
    // narrower row.
    const CGFloat nameLeft = headerImageView_->frame().maxX() + kCustomRoleNameGap;
    roleName_->setFrame(CGRect(nameLeft, 0, std::max<CGFloat>(0, b.size.width - nameLeft), b.size.height));
}
