/*
 * Builds a pill-shaped column button with a hidden delete mark hanging over its top-left corner.
 * setType switches between a plain look, an editable look (mark shown, pan recognizer attached)
 * and a fixed look (border cleared). Drag stages and delete taps go to a weakly held delegate. A
 * kept scale animation enlarges the button while it is dragged and shrinks it back on release.
 */
#include "feed/views/CategoryButton.h"

#include "feed/views/CategoryButtonDelegate.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/CAKeyframeAnimation.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/helpers/StringExtension.h"

namespace {
constexpr CGFloat deleteMarkSide = 40;
constexpr CGFloat deleteMarkInset = 12;
const QString scaleAnimationKey = QStringLiteral("categoryButtonScale");
}  // namespace

std::shared_ptr<CategoryButton> CategoryButton::create(const CGRect& frame, const QString& title,
                                                       qint64 index) {
    std::shared_ptr<CategoryButton> button(new CategoryButton(frame, index));
    button->build(title);
    return button;
}

CategoryButton::CategoryButton(const CGRect& frame, qint64 index) : UIButton(frame), index_(index) {}

CategoryButton::~CategoryButton() = default;

QString CategoryButton::displayTitle(const QString& name) {
    // A name counted as 6 or more words by countWordWithString is cut to its first 5; a name of 5
    // or fewer shows whole.
    if (StringExtension::countWordWithString(name) >= 6) return Strings::prefix(name, 5);
    return name;
}

void CategoryButton::build(const QString& title) {
    setBackgroundColor(palette::background());
    const QString shown = displayTitle(title);
    setTitle(shown, UIControlState::normal);
    // The selected state gets the same text, so selecting a button changes only its colours.
    setTitle(shown, UIControlState::selected);
    titleLabel()->setFont(textfont::footnote());
    setTitleColor(palette::darkInk(), UIControlState::normal);
    setTitleColor(palette::accent(), UIControlState::selected);
    layer()->setBorderWidth(1);
    layer()->setBorderColor(palette::cardBorder());
    // Half the height rounds the ends into a pill; a 30-high button gets radius 15.
    layer()->setCornerRadius(frame().size.height / 2);

    deleIcon_ = UIButton::create(CGRect(0, 0, deleteMarkSide, deleteMarkSide));
    // The 40-square mark with 12-point insets leaves a 16-point image in its middle, so most of
    // the touch area surrounds the icon.
    deleIcon_->setImageEdgeInsets(
        UIEdgeInsets(deleteMarkInset, deleteMarkInset, deleteMarkInset, deleteMarkInset));
    deleIcon_->setImage(UIImage::imageNamed(QStringLiteral("clear_edit_item_del")), UIControlState::normal);
    deleIcon_->setHidden(true);
    deleIcon_->addTarget(std::static_pointer_cast<CategoryButton>(sharedView()), &CategoryButton::deleteClick,
                         UIControlEvent::touchUpInside);
    // A centre of (5, 5) puts most of the mark outside the button's top-left corner, which is why
    // pointInside also tests the mark's frame.
    deleIcon_->setCenter(CGPoint(5, 5));
    addSubview(deleIcon_);
    bringSubviewToFront(deleIcon_.get());
}

void CategoryButton::setType(int type) {
    // The recognizer is detached on every type change and attached again only for type 1. It is
    // made once and then reused, so it is never added twice.
    if (panGesture_) removeGestureRecognizer(panGesture_.get());
    type_ = type;
    switch (type) {
        case 1:
            deleIcon_->setHidden(false);
            if (!panGesture_) {
                panGesture_ = UIPanGestureRecognizer::create();
                panGesture_->addTarget(std::static_pointer_cast<CategoryButton>(sharedView()),
                                       &CategoryButton::panAction);
            }
            addGestureRecognizer(panGesture_);
            break;
        case 2:
            // Types 2 and 0 both hide the mark and leave the recognizer detached.
            deleIcon_->setHidden(true);
            break;
        default:
            deleIcon_->setHidden(true);
            break;
    }
    updateBorder();
}

void CategoryButton::setSelected(bool selected) {
    UIButton::setSelected(selected);
    updateBorder();
}

void CategoryButton::updateBorder() {
    // A fixed column shows no border even when selected.
    if (type_ == 2) {
        layer()->setBorderColor(palette::clear());
        return;
    }
    layer()->setBorderColor(isSelected() ? palette::accent() : palette::cardBorder());
}

bool CategoryButton::pointInside(CGPoint point, UIEvent* event) const {
    if (UIButton::pointInside(point, event)) return true;
    // The mark's frame is in the button's own coordinates, the same space as point.
    return deleIcon_ && !deleIcon_->isHidden() && deleIcon_->frame().contains(point);
}

void CategoryButton::scaleTo(double scale) {
    auto animation = CAKeyframeAnimation::create(QStringLiteral("transform.scale"));
    // A single keyframe that is not removed and fills forwards holds the new scale after the
    // animation. Reusing one key replaces any earlier scale, so scaleTo(1) undoes draggedScale.
    animation->values = {scale};
    animation->setDuration(scaleDuration);
    animation->setRemovedOnCompletion(false);
    animation->setFillMode(CAFillMode::forwards);
    layer()->addAnimation(animation, scaleAnimationKey);
}

void CategoryButton::panAction(UIGestureRecognizer& recognizer) {
    auto self = sharedView();  // a delegate may take the button off its grid
    switch (recognizer.state()) {
        case UIGestureRecognizerState::began:
            scaleTo(draggedScale);
            if (auto d = delegate()) d->categoryButtonBeginMove(*this);
            break;
        case UIGestureRecognizerState::changed: {
            const CGPoint location = recognizer.locationInView(this);
            // Shifts the centre by the touch's position in the button's own coordinates, then lets
            // the delegate react to the new place.
            setCenter(CGPoint(center().x + location.x, center().y + location.y));
            if (auto d = delegate()) d->categoryButtonIsMoving(*this);
            break;
        }
        // A cancelled drag (the window lost focus, say) settles where it is,
        // as a release would: the button back in a slot, the list told.
        case UIGestureRecognizerState::ended:
        case UIGestureRecognizerState::cancelled:
            // The delegate is told before the button shrinks back to full size.
            if (auto d = delegate()) d->categoryButtonDidMoved(*this);
            scaleTo(1);
            break;
        default:
            break;
    }
}

void CategoryButton::deleteClick() {
    // Held for the same reason as in panAction.
    auto self = sharedView();
    if (auto d = delegate()) d->categoryButtonDeleting(*this);
}
