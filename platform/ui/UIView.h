#pragma once
#include "platform/geometry/CGAffineTransform.h"
#include "platform/geometry/CGRect.h"
#include "platform/geometry/UIEdgeInsets.h"
#include "platform/layout/LayoutTypes.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIResponder.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class QPainter;
class QTransform;
class UIWindow;
class UIGestureRecognizer;
class ConstraintMaker;
class LayoutConstraint;
struct ViewLayout;

enum class UIViewContentMode {
    scaleToFill,
    scaleAspectFit,
    scaleAspectFill,
    redraw,
    center,
    top,
    bottom,
    left,
    right,
    topLeft,
    topRight,
    bottomLeft,
    bottomRight,
};

// Autoresizing mask bits: which margins and sizes stretch when the superview's
// bounds size changes.
namespace UIViewAutoresizing {
enum : unsigned {
    none = 0,
    flexibleLeftMargin = 1 << 0,
    flexibleWidth = 1 << 1,
    flexibleRightMargin = 1 << 2,
    flexibleTopMargin = 1 << 3,
    flexibleHeight = 1 << 4,
    flexibleBottomMargin = 1 << 5,
};
}

// Options of UIView::animate: a curve in bits 16...19 (ease-in-out when none
// is given) and flags. A keyboard notification's curve number n becomes
// UIViewAnimationOptions::fromCurve(n).
namespace UIViewAnimationOptions {
enum : unsigned {
    none = 0,
    allowUserInteraction = 1 << 1,   // hit testing reads model values anyway
    beginFromCurrentState = 1 << 2,  // always so: a change starts from what is shown
    curveEaseInOut = 0 << 16,
    curveEaseIn = 1 << 16,
    curveEaseOut = 2 << 16,
    curveLinear = 3 << 16,
    curveKeyboard = 7u << 16,
};
constexpr unsigned fromCurve(int curve) {
    return unsigned(curve & 0xf) << 16;
}
}  // namespace UIViewAnimationOptions

// The base of everything on screen: a node of the view tree with geometry,
// look, layout, drawing, hit testing and touches.
//
// Made by a factory (UIView::create(frame), subclasses likewise) and held by
// shared_ptr; the superview holds its subviews, a subview knows its superview
// weakly (superview() is null once the superview is gone). Subclasses may build
// and add subviews in their constructors.
//
// Geometry is center + bounds + transform: `frame` is derived (the bounding
// box of the transformed bounds) and the transform maps about the layer's
// anchor point, which the centre marks (the middle of the bounds unless the
// layer moves it). The transform changes drawing and hit testing, never layout.
class UIView : public UIResponder {
public:
    static std::shared_ptr<UIView> create(const CGRect& frame = CGRect());
    ~UIView() override;

    std::shared_ptr<UIView> sharedView() { return std::static_pointer_cast<UIView>(shared_from_this()); }

    // ---- Tree. Later subviews lie above earlier ones.
    UIView* superview() const { return superview_; }
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
    // Adds on top; a view with another superview is moved (re-parented).
    void addSubview(const std::shared_ptr<UIView>& view);
    void insertSubview(const std::shared_ptr<UIView>& view, int index);
    void insertSubviewBelow(const std::shared_ptr<UIView>& view, const UIView* sibling);
    void insertSubviewAbove(const std::shared_ptr<UIView>& view, const UIView* sibling);
    void bringSubviewToFront(const UIView* view);
    void sendSubviewToBack(const UIView* view);
    void exchangeSubviewAtIndex(int index1, int index2);
    void removeFromSuperview();
    bool isDescendantOfView(const UIView* view) const;  // true for the view itself
    // The window at the root of this tree, or null when not in a window.
    UIWindow* window() const;

    // Hooks around tree changes (call the base when overriding is not needed).
    virtual void willMoveToSuperview(UIView* newSuperview);
    virtual void didMoveToSuperview();
    virtual void willMoveToWindow(UIWindow* newWindow);
    virtual void didMoveToWindow();
    virtual void didAddSubview(UIView* subview);
    virtual void willRemoveSubview(UIView* subview);

    // ---- Geometry (points, unrounded).
    CGRect frame() const;
    virtual void setFrame(const CGRect& frame);
    CGRect bounds() const { return bounds_; }
    virtual void setBounds(const CGRect& bounds);
    CGPoint center() const { return center_; }
    virtual void setCenter(CGPoint center);
    CGAffineTransform transform() const { return transform_; }
    void setTransform(const CGAffineTransform& t);

    CGPoint convertPointToView(CGPoint point, const UIView* view) const;    // null view = the window
    CGPoint convertPointFromView(CGPoint point, const UIView* view) const;  // null view = the window
    CGRect convertRectToView(const CGRect& rect, const UIView* view) const;
    CGRect convertRectFromView(const CGRect& rect, const UIView* view) const;
    // A point in this view's bounds coordinates to its superview's and back.
    CGPoint pointToSuperview(CGPoint p) const;
    CGPoint pointFromSuperview(CGPoint p) const;

    // ---- Look.
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    CGFloat alpha() const { return alpha_; }
    void setAlpha(CGFloat alpha);  // clamped to 0...1
    UIColor backgroundColor() const { return backgroundColor_; }
    virtual void setBackgroundColor(const UIColor& color);
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips);
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    UIViewContentMode contentMode() const { return contentMode_; }
    void setContentMode(UIViewContentMode mode);
    CALayer* layer() { return &layer_; }
    const CALayer* layer() const { return &layer_; }
    UIColor tintColor() const;  // inherited from the superview when unset
    void setTintColor(const UIColor& color);

    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
    void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool exclusive) { exclusiveTouch_ = exclusive; }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // Depth first, self first; null when none.
    UIView* viewWithTag(int tag) const;

    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool a) { autoresizesSubviews_ = a; }

    QString accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(const QString& label) { accessibilityLabel_ = label; }
    // The text the UI driver finds this view by (label text, current button
    // title, field text); empty for views that show none.
    virtual QString driverText() const { return {}; }

    // Keyed values helpers attach to a view.
    QVariant associatedValue(const QString& key) const;
    void setAssociatedValue(const QString& key, const QVariant& value);  // invalid value removes
    std::shared_ptr<void> associatedObject(const QString& key) const;
    void setAssociatedObject(const QString& key, std::shared_ptr<void> object);  // null removes

    // Resigns the first responder when it lies in this subtree (this view
    // included). `force` resigns it even when it would rather stay.
    bool endEditing(bool force);

    // Runs after a view resource ("nib") has built the view.
    virtual void awakeFromNib() {}

    // ---- Layout.
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    // Lays out now, top-down, everything in this subtree that needs it.
    void layoutIfNeeded();
    // Places subviews laid out by constraints (frames from the solution, not
    // rounded). Overrides call it first when their subviews use constraints.
    virtual void layoutSubviews();
    virtual CGSize sizeThatFits(CGSize size) const;  // the current bounds size by default
    void sizeToFit();                                // sizeThatFits(current size), origin kept
    // No intrinsic size in a dimension reads as noIntrinsicMetric.
    static constexpr CGFloat noIntrinsicMetric = -1;
    virtual CGSize intrinsicContentSize() const;
    void invalidateIntrinsicContentSize();
    // The one "fitting size at a width" entry point (row heights and the like):
    // frame-laid views answer from sizeThatFits; a constraint engine hooks in
    // by overriding it or through the fitting hook below.
    virtual CGSize fittingSizeAtWidth(CGFloat width) const;
    using FittingHook = CGSize (*)(const UIView& view, CGFloat width, bool* handled);
    static void setFittingHook(FittingHook hook);

    // ---- Constraint layout (platform/layout). A view that makes constraints
    // gets its frame from its superview's layout pass; views without any keep
    // their frames and act as fixed boxes to the views constrained to them.
    using ConstraintList = std::vector<std::shared_ptr<LayoutConstraint>>;
    // Builds and installs constraints with this view as first item:
    //   view->makeConstraints([&](ConstraintMaker& m) {
    //       m.top().equalTo(superview).offset(10);
    //       m.left().right().equalTo(superview).inset(15);
    //       m.height().equalTo(44);
    //   });
    template <class F>
    ConstraintList makeConstraints(F&& build) {
        return buildConstraints(&callBuilder<F>, &build, 0);
    }
    // Changes the constants of installed constraints that match a built one
    // (same attributes, relation, second view and priority); installs the rest.
    template <class F>
    ConstraintList updateConstraintsWith(F&& build) {
        return buildConstraints(&callBuilder<F>, &build, 1);
    }
    // Drops this view's constraints and installs the built ones.
    template <class F>
    ConstraintList remakeConstraints(F&& build) {
        return buildConstraints(&callBuilder<F>, &build, 2);
    }
    // Installed with this view as first item, in order.
    const ConstraintList& constraints() const;
    void addConstraint(const std::shared_ptr<LayoutConstraint>& constraint);
    void removeConstraint(const std::shared_ptr<LayoutConstraint>& constraint);
    void removeAllConstraints();
    // Whether the frame comes from constraints (turned on by the builder).
    bool usesConstraints() const;
    void setUsesConstraints(bool uses);

    LayoutAnchor leftAnchor() const { return {this, NSLayoutAttribute::left}; }
    LayoutAnchor rightAnchor() const { return {this, NSLayoutAttribute::right}; }
    LayoutAnchor leadingAnchor() const { return {this, NSLayoutAttribute::leading}; }
    LayoutAnchor trailingAnchor() const { return {this, NSLayoutAttribute::trailing}; }
    LayoutAnchor topAnchor() const { return {this, NSLayoutAttribute::top}; }
    LayoutAnchor bottomAnchor() const { return {this, NSLayoutAttribute::bottom}; }
    LayoutAnchor widthAnchor() const { return {this, NSLayoutAttribute::width}; }
    LayoutAnchor heightAnchor() const { return {this, NSLayoutAttribute::height}; }
    LayoutAnchor centerXAnchor() const { return {this, NSLayoutAttribute::centerX}; }
    LayoutAnchor centerYAnchor() const { return {this, NSLayoutAttribute::centerY}; }

    // Who gives way around the intrinsic size: hugging (default 250) resists
    // growing past it, compression resistance (default 750) shrinking below.
    UILayoutPriority contentHuggingPriority(UILayoutConstraintAxis axis) const;
    void setContentHuggingPriority(UILayoutPriority priority, UILayoutConstraintAxis axis);
    UILayoutPriority contentCompressionResistancePriority(UILayoutConstraintAxis axis) const;
    void setContentCompressionResistancePriority(UILayoutPriority priority, UILayoutConstraintAxis axis);

    // The constraint pass: runs before layout (layoutIfNeeded, fitting) for
    // every view of the subtree that asked, subviews first. Views install or
    // change their constraints in updateConstraints.
    virtual void updateConstraints();
    void setNeedsUpdateConstraints();
    bool needsUpdateConstraints() const { return needsUpdateConstraints_; }
    void updateConstraintsIfNeeded();

    // Constraint state; null until the view takes part. For the layout engine.
    ViewLayout* layoutState() const { return layout_.get(); }
    ViewLayout& ensureLayoutState();

    // ---- Display.
    void setNeedsDisplay();
    bool needsDisplay() const { return needsDisplay_; }
    // Draws the view's own content in bounds coordinates (the rect is bounds()).
    virtual void drawRect(QPainter& painter);
    // Draws above the subviews, in bounds coordinates and the same clip (a
    // scroll view's indicators). Nothing by default.
    virtual void drawOverSubviews(QPainter& painter);
    // True for a view that overrides drawOverSubviews.
    virtual bool drawsOverSubviews() const;
    // Paints this view and its visible subtree in its bounds coordinates:
    // background, drawRect, border, then each visible child translated and
    // transformed, clipped where asked, with group opacity. Hidden views and
    // alpha 0 draw nothing. The caller's painter state is kept.
    void paintTree(QPainter& painter);

    // ---- Hit testing. Overridable: a view may claim points outside its
    // bounds or answer none to let the touch through to the views behind.
    virtual std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event);
    virtual bool pointInside(CGPoint point, UIEvent* event) const;

    // ---- Responder chain: controller of a root view, else the superview.
    std::shared_ptr<UIResponder> nextResponder() const override;
    // A controller sets itself here for its root view (held weakly).
    void setViewController(const std::weak_ptr<UIResponder>& controller) { controller_ = controller; }
    std::shared_ptr<UIResponder> viewController() const { return controller_.lock(); }

    // ---- Animation. Inside `changes`, changes of frame, bounds, center,
    // transform, alpha and background colour (of any view, also through
    // layoutIfNeeded) take effect in the model at once and are drawn moving
    // from what was shown to the new value over `duration` after `delay`.
    // A nested animate keeps its own timing. The completion runs once, at
    // delay + duration even when nothing changed; finished is false only when
    // the animations were cut short (the view left its window, or its layer's
    // animations were removed). With animations disabled the changes apply at
    // once and the completion runs on the next turn. Hidden never animates.
    static void animate(double duration, double delay, unsigned options, const std::function<void()>& changes,
                        std::function<void(bool finished)> completion = {});
    static void animate(double duration, const std::function<void()>& changes,
                        std::function<void(bool finished)> completion = {});
    static void setAnimationsEnabled(bool enabled);
    static bool areAnimationsEnabled();
    static void performWithoutAnimation(const std::function<void()>& changes);

    // ---- Gesture recognisers. Removing and adding again keeps the instance.
    void addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    void removeGestureRecognizer(const UIGestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const {
        return recognizers_;
    }
    // Asked before one of this view's or an ancestor's recognisers begins for a
    // touch that hit this view.
    virtual bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer);

protected:
    explicit UIView(const CGRect& frame = CGRect());

    template <class F>
    static void callBuilder(void* f, ConstraintMaker& m) {
        (*static_cast<std::remove_reference_t<F>*>(f))(m);
    }
    ConstraintList buildConstraints(void (*call)(void*, ConstraintMaker&), void* f, int mode);

    // Non-null for a window (the root of a shown tree).
    virtual UIWindow* asWindow() const { return nullptr; }
    // Whether this view wants the display pass (painting is window-wide).
    void invalidateDisplay();

private:
    friend class UIWindow;
    void insertAt(const std::shared_ptr<UIView>& view, std::size_t index);
    void detachChild(std::size_t index, UIView* newSuperview);
    void boundsSizeChanged(CGSize oldSize);
    void autoresizeSubviews(CGSize oldSize);
    void notifyWindowChange(UIWindow* newWindow, bool will);
    void layoutSubtree();
    void paintSelf(QPainter& painter);
    // paintTree without its own save: the caller restores the painter.
    void paintInPlace(QPainter& painter);
    QTransform transformToSuperview() const;
    // The same, from the values drawn now (during animations).
    static QTransform presentedTransformToSuperview(const CALayer& layer);

    UIView* superview_ = nullptr;
    std::vector<std::shared_ptr<UIView>> subviews_;
    std::weak_ptr<UIResponder> controller_;
    std::vector<std::shared_ptr<UIGestureRecognizer>> recognizers_;

    CGPoint center_;
    CGRect bounds_;
    CGAffineTransform transform_;

    CGFloat alpha_ = 1;
    UIColor backgroundColor_;
    UIColor tintColor_;
    CALayer layer_;
    UIViewContentMode contentMode_ = UIViewContentMode::scaleToFill;
    unsigned autoresizingMask_ = UIViewAutoresizing::none;
    int tag_ = 0;
    bool hidden_ = false;
    bool clipsToBounds_ = false;
    bool opaque_ = true;
    bool userInteractionEnabled_ = true;
    bool multipleTouchEnabled_ = false;
    bool exclusiveTouch_ = false;
    bool autoresizesSubviews_ = true;
    bool needsLayout_ = true;
    bool needsDisplay_ = true;
    bool needsUpdateConstraints_ = true;
    QString accessibilityLabel_;
    struct Extras;
    std::unique_ptr<Extras> extras_;
    std::unique_ptr<ViewLayout> layout_;

    friend class CALayer;
};
