/*
 * Shows a title row and a sideways strip of cosplayer heads for a role, and acts as the strip's
 * own data source and delegate. create builds the views and a horizontal flow layout. awakeFromNib
 * registers the cell and styles the strip. layoutSubviews puts the title row on top with the strip
 * 10 points below it, and setResult swaps the list and reloads. Cells and taps both read
 * result_->data by item index.
 */
#include "roles/views/VirtualRoleRepresentUserListHeaderView.h"

#include "api/records/VirtualRoleCosplayerModel.h"
#include "api/replies/GetUserListByRoleResult.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewFlowLayout.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "roles/cells/RepresentUserCell.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"

namespace {
// Our arrangement: the title bar on top, the heads 10 apart below it.
constexpr CGFloat kRepresentTitleHeight = 40;
// Left and right inset of the title and the strip.
constexpr CGFloat kRepresentSide = 15;
constexpr CGFloat kRepresentGap = 10;
// Serves as both the cell's reuse id and its nib name in awakeFromNib, and is used again to
// dequeue cells.
const QString kRepresentCellId = QStringLiteral("RepresentUserCell");
}  // namespace

std::shared_ptr<VirtualRoleRepresentUserListHeaderView> VirtualRoleRepresentUserListHeaderView::create() {
    auto view =
        std::shared_ptr<VirtualRoleRepresentUserListHeaderView>(new VirtualRoleRepresentUserListHeaderView());
    auto tip = UILabel::create();
    tip->setFont(textfont::callout());
    auto top = UIButton::create();
    auto layout = UICollectionViewFlowLayout::create();
    layout->setScrollDirection(UICollectionViewScrollDirection::horizontal);
    // Items are square at the cell's own side, which also sets the strip's height in
    // layoutSubviews.
    layout->setItemSize(CGSize(RepresentUserCell::kSide, RepresentUserCell::kSide));
    layout->setMinimumLineSpacing(kRepresentGap);
    layout->setMinimumInteritemSpacing(kRepresentGap);
    auto strip = UICollectionView::create(CGRect(), layout);
    view->addSubview(tip);
    // Added after the label, so the full-width button lies over the title row; the page reaches it
    // through topButton().
    view->addSubview(top);
    view->addSubview(strip);
    view->tipLabel_ = tip;
    view->topButton_ = top;
    view->collectionView_ = strip;
    // The view is the data source through a weak pointer and the delegate through a shared pointer
    // cast to the flow-layout delegate type.
    strip->setDataSource(std::weak_ptr<UICollectionViewDataSource>(view));
    strip->setCollectionDelegate(std::static_pointer_cast<UICollectionViewDelegateFlowLayout>(view));
    return view;
}

VirtualRoleRepresentUserListHeaderView::VirtualRoleRepresentUserListHeaderView()
    : UICollectionReusableView(CGRect(0, 0, UIScreen::mainScreen().bounds().width(), kHeight)) {}
VirtualRoleRepresentUserListHeaderView::~VirtualRoleRepresentUserListHeaderView() = default;

QString VirtualRoleRepresentUserListHeaderView::nibName() {
    return QStringLiteral("VirtualRoleRepresentUserListHeaderView");
}

void VirtualRoleRepresentUserListHeaderView::registerNib() {
    nib_row::registerCreated<VirtualRoleRepresentUserListHeaderView>(nibName());
}

void VirtualRoleRepresentUserListHeaderView::awakeFromNib() {
    UICollectionReusableView::awakeFromNib();
    if (auto tip = tipLabel_.lock()) tip->setTextColor(palette::background());
    if (auto strip = collectionView_.lock()) {
        strip->registerCellNib(kRepresentCellId, kRepresentCellId);
        strip->setBackgroundColor(palette::clear());
        strip->setShowsHorizontalScrollIndicator(false);
    }
}

void VirtualRoleRepresentUserListHeaderView::layoutSubviews() {
    UICollectionReusableView::layoutSubviews();
    const CGRect b = bounds();
    if (auto tip = tipLabel_.lock())
        tip->setFrame(CGRect(kRepresentSide, 0, b.width() - 2 * kRepresentSide, kRepresentTitleHeight));
    if (auto top = topButton_.lock()) top->setFrame(CGRect(0, 0, b.width(), kRepresentTitleHeight));
    if (auto strip = collectionView_.lock())
        strip->setFrame(CGRect(kRepresentSide, kRepresentTitleHeight + 10, b.width() - 2 * kRepresentSide,
                               RepresentUserCell::kSide));
}

void VirtualRoleRepresentUserListHeaderView::setResult(
    const std::shared_ptr<GetUserListByRoleResult>& result) {
    // Replacing the result reloads the strip at once, and a null result empties it.
    result_ = result;
    if (auto strip = collectionView_.lock()) strip->reloadData();
}

// The count is the data size, or 0 when there is no result.
qint64 VirtualRoleRepresentUserListHeaderView::numberOfItemsInSection(UICollectionView&, qint64) {
    return result_ ? result_->data.size() : 0;
}

std::shared_ptr<UICollectionViewCell> VirtualRoleRepresentUserListHeaderView::cellForItemAtIndexPath(
    UICollectionView& collectionView, const IndexPath& indexPath) {
    auto cell = collectionView.dequeueReusableCellAs<RepresentUserCell>(kRepresentCellId, indexPath);
    // An index beyond the data returns the cell without setting a cosplayer on it.
    if (cell && result_ && indexPath.item() < result_->data.size())
        cell->setCosplayer(result_->data[indexPath.item()]);
    return cell;
}

Implemented VirtualRoleRepresentUserListHeaderView::didSelectItemAtIndexPath(UICollectionView&,
                                                                             const IndexPath& indexPath) {
    // Hands the tapped user out only when a handler is set and the index is in range; the tap is
    // reported as handled either way.
    if (didSelectedUserHandler && result_ && indexPath.item() < result_->data.size())
        didSelectedUserHandler(result_->data[indexPath.item()]);
    return Implemented::yes;
}
