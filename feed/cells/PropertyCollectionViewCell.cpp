/*
 * Builds a rounded, bordered chip whose single label fills the content view. Each setProperty call
 * then repaints the label and background from the property's selected flag.
 */
#include "feed/cells/PropertyCollectionViewCell.h"

#include "api/records/PropertyModel.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"

std::shared_ptr<PropertyCollectionViewCell> PropertyCollectionViewCell::create(const CGRect& frame) {
    return std::shared_ptr<PropertyCollectionViewCell>(new PropertyCollectionViewCell(frame));
}

PropertyCollectionViewCell::PropertyCollectionViewCell(const CGRect& frame) : UICollectionViewCell(frame) {
    typeNameLabel_ = UILabel::create();
    typeNameLabel_->setTextAlignment(NSTextAlignment::center);
    typeNameLabel_->setFont(textfont::body());
    contentView()->addSubview(typeNameLabel_);
    layer()->setCornerRadius(5);
    layer()->setBorderWidth(0.4);
    layer()->setBorderColor(palette::faint());
    setClipsToBounds(true);
}

PropertyCollectionViewCell::~PropertyCollectionViewCell() = default;

void PropertyCollectionViewCell::setProperty(const std::shared_ptr<PropertyModel>& property) {
    property_ = property;
    // A null property counts as off, so the chip shows empty text in the off colours instead of
    // failing on the dereference.
    const bool on = property && property->selected;
    typeNameLabel_->setText(property ? property->category : QString());
    typeNameLabel_->setTextColor(on ? palette::background() : palette::chipOffText());
    setBackgroundColor(on ? palette::chipOn() : palette::background());
}

void PropertyCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    // The label is sized to the whole content view on every layout, so its centred text stays
    // centred at whatever size the collection gives the chip.
    typeNameLabel_->setFrame(contentView()->bounds());
}
