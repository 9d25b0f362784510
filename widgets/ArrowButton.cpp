#include "widgets/ArrowButton.h"

#include "platform/ui/UIImageView.h"

#include <numbers>

std::shared_ptr<ArrowButton> ArrowButton::create(const CGRect& frame) {
    return std::shared_ptr<ArrowButton>(new ArrowButton(frame));
}

ArrowButton::ArrowButton(const CGRect& frame) : UIButton(frame) {
    setImage(UIImage::imageNamed(QStringLiteral("triangle")), UIControlState::normal);
}

void ArrowButton::setIsExpanded(bool expanded) {
    expanded_ = expanded;
    UIImageView* arrow = imageView();
    UIView::animate(turnDuration,
                    [arrow] { arrow->setTransform(arrow->transform().rotated(std::numbers::pi)); });
}

CGRect ArrowButton::imageRectForContentRect(const CGRect& contentRect) const {
    return CGRect((contentRect.size.width - 20) / 2, 10, 20, 20);
}

void ArrowButton::layoutSubviews() {
    UIButton::layoutSubviews();
    // A turned picture's frame is only a bounding box and cannot size it:
    // place it through its bounds and centre, turned or not.
    const CGRect r = imageRectForContentRect(contentRectForBounds(bounds()));
    UIImageView* arrow = imageView();
    arrow->setBounds(CGRect(arrow->bounds().origin, r.size));
    arrow->setCenter(CGPoint(r.midX(), r.midY()));
}
