/*
 * Builds the Mine tab's rows from a view resource made in code. cellWithTableView reuses a row if
 * it can. Otherwise it registers makeNibViews under the nib name, loads from it, and falls back to
 * calling makeNibViews itself. buildResourceViews lays out the four views and ends by calling
 * awakeFromNib, which styles the two labels.
 */
#include "space/cells/MineSpaceTableViewCell.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "widgets/TextStyles.h"

namespace {
// Side of the square left icon, in points.
constexpr CGFloat kIconSide = 25;
// Inset of the icon from the left edge, and of the right label from the right edge.
constexpr CGFloat kEdge = 15;
constexpr CGFloat kTitleGap = 12;
// Side of the square marker.
constexpr CGFloat kMarkerSide = 10;
}  // namespace

QString MineSpaceTableViewCell::nibName() {
    return QStringLiteral("MineSpaceTableViewCell");
}

// The resource: the icon 25 x 25 at x 15, the title 12 after it, the right
// label right-aligned 15 from the edge, the marker a 10-pt red dot before it;
// all centred vertically.
std::vector<std::shared_ptr<UIView>> MineSpaceTableViewCell::makeNibViews() {
    auto cell = std::shared_ptr<MineSpaceTableViewCell>(new MineSpaceTableViewCell());
    cell->buildResourceViews();
    return {cell};
}

MineSpaceTableViewCell::MineSpaceTableViewCell()
    : UITableViewCell(UITableViewCellStyle::defaultStyle, nibName()) {}
MineSpaceTableViewCell::~MineSpaceTableViewCell() = default;

std::shared_ptr<MineSpaceTableViewCell> MineSpaceTableViewCell::cellWithTableView(UITableView& table) {
    // Only a row of this class counts as reused; any other dequeued view falls through to a new
    // row.
    if (auto reused = std::dynamic_pointer_cast<MineSpaceTableViewCell>(table.dequeueReusableCell(nibName())))
        return reused;
    if (!UINib::contains(nibName())) UINib::registerNib(nibName(), &MineSpaceTableViewCell::makeNibViews);
    const auto views = UINib::loadNibNamed(nibName());
    // Takes the last top-level view, which makeNibViews makes the cell itself.
    auto cell = views.empty() ? nullptr : std::dynamic_pointer_cast<MineSpaceTableViewCell>(views.back());
    // If the resource yields nothing usable, the factory is called directly, so a row is always
    // returned.
    if (!cell) cell = std::dynamic_pointer_cast<MineSpaceTableViewCell>(makeNibViews().back());
    return cell;
}

void MineSpaceTableViewCell::buildResourceViews() {
    auto content = contentView();
    auto icon = UIImageView::create();
    icon->setContentMode(UIViewContentMode::scaleAspectFit);
    content->addSubview(icon);
    icon->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(static_cast<const UIView*>(content)).offset(kEdge);
        m.centerY().equalTo(static_cast<const UIView*>(content));
        m.width().height().equalTo(kIconSide);
    });
    // Kept weakly; the accessors give null once the view is gone.
    leftIconImageView_ = icon;

    auto title = UILabel::create();
    content->addSubview(title);
    title->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(icon->rightAnchor()).offset(kTitleGap);
        m.centerY().equalTo(static_cast<const UIView*>(content));
    });
    titleLabel_ = title;

    auto right = UILabel::create();
    // The label is right-aligned and pinned only at its right edge, so it grows leftwards with its
    // text.
    right->setTextAlignment(NSTextAlignment::right);
    content->addSubview(right);
    right->makeConstraints([&](ConstraintMaker& m) {
        m.right().equalTo(static_cast<const UIView*>(content)).offset(-kEdge);
        m.centerY().equalTo(static_cast<const UIView*>(content));
    });
    rightLabel_ = right;

    auto marker = UIImageView::createWithImage(UIImage::imageNamed(QStringLiteral("mine_new_marker")));
    content->addSubview(marker);
    marker->makeConstraints([&](ConstraintMaker& m) {
        // The marker sits 6 pt left of the right label's left edge, so it moves with the length of
        // that text.
        m.right().equalTo(right->leftAnchor()).offset(-6);
        m.centerY().equalTo(static_cast<const UIView*>(content));
        m.width().height().equalTo(kMarkerSide);
    });
    rightImageView_ = marker;
    // Called after the weak fields are set. Called any earlier, the locks in awakeFromNib would
    // find nothing and leave the labels unstyled.
    awakeFromNib();
}

void MineSpaceTableViewCell::awakeFromNib() {
    UITableViewCell::awakeFromNib();
    if (auto title = titleLabel_.lock()) {
        textstyle::blackBody().apply(*title);
    }
    if (auto right = rightLabel_.lock()) {
        textstyle::accentCaption().apply(*right);
    }
}
