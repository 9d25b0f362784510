/*
 * A control that shows a fixed-size picture above a title label, laid out by constraints, and
 * switches between a normal picture and a selected one. setImage and setSelected record which
 * state to show in controlState_ and mark the layout as needed. layoutSubviews then puts the
 * stored picture for state 0 or 4 into the image view.
 */
#include "widgets/ImageButton.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

// Touches are the control's own: one touch-up-inside when a touch ends inside,
// however far it moved on the way.

std::shared_ptr<ImageButton> ImageButton::create(const CGRect& frame) {
    return std::shared_ptr<ImageButton>(new ImageButton(frame));
}

ImageButton::ImageButton(const CGRect& frame)
    : UIControl(frame), imageView_(UIImageView::create()), titleLabel_(UILabel::create()) {
    titleLabel_->setTextAlignment(NSTextAlignment::center);
    addSubview(imageView_);
    addSubview(titleLabel_);
    const UIView* self = this;
    // The picture sits at the top, centred, imageSide on each side; the title spans the full width
    // from the picture's bottom to the control's bottom.
    imageView_->makeConstraints([self](ConstraintMaker& m) {
        m.top().equalTo(self);
        m.size().equalTo(CGSize(imageSide, imageSide));
        m.centerX().equalTo(self);
    });
    UIView* picture = imageView_.get();
    titleLabel_->makeConstraints([self, picture](ConstraintMaker& m) {
        m.leading().trailing().equalTo(self);
        m.top().equalTo(picture->bottomAnchor());
        m.bottom().equalTo(self);
    });
}

void ImageButton::setImage(const UIImage& image, quint64 state) {
    controlState_ = state;
    if (state == selectedState)
        selectedImage_ = image;
    else if (state == normalState)
        normalImage_ = image;
    setNeedsLayout();
}

void ImageButton::setSelected(bool selected) {
    UIControl::setSelected(selected);
    controlState_ = selected ? selectedState : normalState;
    setNeedsLayout();
    // Layout runs now, so the picture changes with the selection instead of at the next pass.
    layoutIfNeeded();
}

void ImageButton::setImageViewCornerRadius(CGFloat radius) {
    imageViewCornerRadius_ = radius;
    imageView_->setClipsToBounds(true);
    imageView_->layer()->setCornerRadius(radius);
}

void ImageButton::layoutSubviews() {
    UIControl::layoutSubviews();
    if (controlState_ == normalState)
        imageView_->setImage(normalImage_);
    else if (controlState_ == selectedState)
        imageView_->setImage(selectedImage_);
}
