#pragma once
#include "platform/geometry/CGAffineTransform.h"
#include "platform/geometry/CGFloat.h"
#include "platform/geometry/CGRect.h"
#include "platform/ui/UIColor.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class CAAnimation;
class UIView;
struct LayerAnimationState;

// The drawing look of a view that lives on its layer: rounded corners, the
// mask to them, and a border drawn inside the bounds above the content. Each
// view owns one; setters invalidate the view.
//
// It also carries the animations of what is drawn: the view's animated
// property changes (UIView::animate) and keyed layer animations. Both change
// only the drawing; layout and hit testing read the model values.
class CALayer {
public:
    explicit CALayer(UIView& view);
    ~CALayer();
    CALayer(const CALayer&) = delete;
    CALayer& operator=(const CALayer&) = delete;

    CGFloat cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(CGFloat r);
    // The same switch as UIView::clipsToBounds.
    bool masksToBounds() const;
    void setMasksToBounds(bool m);
    CGFloat borderWidth() const { return borderWidth_; }
    void setBorderWidth(CGFloat w);
    UIColor borderColor() const { return borderColor_; }  // black by default
    void setBorderColor(const UIColor& c);

    UIView& view() const { return view_; }

    // ---- Geometry. The position is the view's centre; the anchor point is
    // where the position lies in the bounds, in unit coordinates, (0.5, 0.5)
    // by default, and the transform turns about it. Changing the anchor keeps
    // the position, so the frame moves unless the position is moved too.
    CGPoint anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(CGPoint anchorPoint);
    CGPoint position() const;
    void setPosition(CGPoint position);

    // ---- Keyed animations. Adding under a key that is in use replaces the
    // running one (its delegate hears did-stop, not finished). The key paths
    // drawn: "transform", "transform.rotation.z" (also "transform.rotation")
    // and "transform.scale".
    void addAnimation(std::shared_ptr<CAAnimation> animation, const QString& key);
    void removeAnimation(const QString& key);
    // Also cuts the view's running property animations short: their
    // completions run with finished = false.
    void removeAllAnimations();
    std::shared_ptr<CAAnimation> animationForKey(const QString& key) const;
    QStringList animationKeys() const;

    // ---- What is drawn now (model values when nothing animates).
    struct Presentation {
        CGPoint center;
        CGRect bounds;
        CGAffineTransform transform;
        CGFloat alpha = 1;
        UIColor backgroundColor;
        CGPoint anchorPoint{0.5, 0.5};
        CGRect frame() const;
    };
    Presentation presentation() const;
    bool isAnimating() const;

    // For the view layer's animation driver.
    bool hasAnimationState() const { return animations_ != nullptr; }
    LayerAnimationState& animationState();
    // Drops everything, reporting not-finished (the view left its window).
    void cutShortAnimations();

private:
    void endKeyed(const QString& key, const CAAnimation* animation);

    UIView& view_;
    CGPoint anchorPoint_{0.5, 0.5};
    CGFloat cornerRadius_ = 0;
    CGFloat borderWidth_ = 0;
    UIColor borderColor_ = UIColor::blackColor();
    std::unique_ptr<LayerAnimationState> animations_;
};
