/*
 * Builds a tag cell whose single centered label fills the content view, and registers the class
 * under its nib name so the grid can make cells by that name. create() adds the label and keeps
 * only a weak reference to it. awakeFromNib() then sets the label color and gives the cell its
 * rounded, thin-bordered background.
 */
#include "search/cells/TagCollectionViewCell.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"

std::shared_ptr<TagCollectionViewCell> TagCollectionViewCell::create(const CGRect& frame) {
    auto cell = std::shared_ptr<TagCollectionViewCell>(new TagCollectionViewCell(frame));
    auto label = UILabel::create();
    label->setTextAlignment(NSTextAlignment::center);
    // The grid measures its items in this font.
    label->setFont(textfont::body());
    cell->contentView()->addSubview(label);
    const UIView* content = cell->contentView();
    // Pinned to all four edges, so the label's centered text sits in the middle of whatever size
    // the grid gives the cell.
    label->makeConstraints([&](ConstraintMaker& m) { m.edges().equalTo(content); });
    cell->tagName_ = label;
    return cell;
}

TagCollectionViewCell::TagCollectionViewCell(const CGRect& frame) : UICollectionViewCell(frame) {}
TagCollectionViewCell::~TagCollectionViewCell() = default;

QString TagCollectionViewCell::nibName() {
    return QStringLiteral("TagCollectionViewCell");
}
QString TagCollectionViewCell::identifier() {
    return QStringLiteral("TagCollectionViewCellID");
}

void TagCollectionViewCell::registerNib() {
    // A second call is a no-op: the first registration under this name stays.
    if (UINib::contains(nibName())) return;
    nib_row::registerCreated<TagCollectionViewCell>(nibName());
}

void TagCollectionViewCell::awakeFromNib() {
    UICollectionViewCell::awakeFromNib();
    // tagName() can return null because the reference is weak; in that case the color step is
    // skipped and the cell styling below still runs.
    if (auto* label = tagName()) label->setTextColor(palette::chipOffText());
    layer()->setCornerRadius(5);
    layer()->setBorderColor(palette::faint());
    layer()->setBorderWidth(0.4);
    setBackgroundColor(palette::pageBackground());
}

void TagCollectionViewCell::setSelected(bool selected) {
    UICollectionViewCell::setSelected(selected);
}
