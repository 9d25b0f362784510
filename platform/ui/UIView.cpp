/*
 * Implements the view tree: parent and child links, geometry built from bounds, centre, anchor
 * point and transform, autoresizing, constraint layout passes, Qt painting, hit testing, responder
 * links and gesture attachment. Each parent owns its children through shared pointers in
 * subviews_, ordered back to front, while each child keeps a raw superview_ pointer that the
 * parent's destructor clears. Most setters ignore an unchanged value, record the old and new
 * values with AnimationDriver while it is capturing, then ask the window for a display pass.
 * layoutIfNeeded first runs updateConstraintsIfNeeded, children before parents, and then
 * layoutSubtree, parents before children. Painting recurses through paintInPlace and paintSelf,
 * using each child's presented values while it animates.
 */
#include "platform/ui/UIView.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/layout/LayoutEngine.h"
#include "platform/layout/ViewLayout.h"
#include "platform/ui/AnimationDriver.h"
#include "platform/ui/LiveObjectCount.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>
#include <map>

// Associated values and objects, keyed by string. The struct is allocated only on the first
// non-empty set, so a plain view carries just a null pointer.
struct UIView::Extras {
    std::map<QString, QVariant> values;
    std::map<QString, std::shared_ptr<void>> objects;
};

namespace {
// A single process-wide hook held in a function-local static, so it exists before any view asks
// for it. It stays null until setFittingHook is called.
UIView::FittingHook& fittingHook() {
    static UIView::FittingHook hook = nullptr;
    return hook;
}

// One axis of an autoresizing step: the flexible parts share the change in
// proportion to their current lengths.
void resizeAxis(CGFloat& origin, CGFloat& size, CGFloat oldParent, CGFloat newParent, bool flexMin,
                bool flexSize, bool flexMax) {
    // Example: the parent grows from 300 to 400, the child has origin 50 and width 100, and the
    // left margin and width are flexible. minPart is 50, the right part is 150, and sum is 150.
    // The origin gains 100 * 50 / 150 = 33.3 and the width gains 66.7. A flexible right margin
    // receives its share implicitly as whatever is left over.
    const CGFloat delta = newParent - oldParent;
    if (delta == 0 || !(flexMin || flexSize || flexMax)) return;
    const CGFloat minPart = origin;
    const CGFloat maxPart = oldParent - origin - size;
    CGFloat sum = (flexMin ? minPart : 0) + (flexSize ? size : 0) + (flexMax ? maxPart : 0);
    CGFloat minShare = 0;
    CGFloat sizeShare = 0;
    if (sum <= 0) {
        // n is at least 1, since the early return above guarantees at least one flag is set. When
        // every flexible part has zero length, the change is split equally instead of by
        // proportion.
        const int n = int(flexMin) + int(flexSize) + int(flexMax);
        minShare = flexMin ? delta / n : 0;
        sizeShare = flexSize ? delta / n : 0;
    } else {
        minShare = flexMin ? delta * minPart / sum : 0;
        sizeShare = flexSize ? delta * size / sum : 0;
    }
    origin += minShare;
    size += sizeShare;
}

// Packs each animatable value into the six-slot array that AnimationDriver::record takes, with
// unused slots set to zero.
std::array<double, 6> parts(CGPoint p) {
    return {p.x, p.y, 0, 0, 0, 0};
}
std::array<double, 6> parts(const CGRect& r) {
    return {r.origin.x, r.origin.y, r.size.width, r.size.height, 0, 0};
}
std::array<double, 6> parts(CGFloat a) {
    return {a, 0, 0, 0, 0, 0};
}
std::array<double, 6> parts(const UIColor& c) {
    return {c.red(), c.green(), c.blue(), c.alpha(), 0, 0};
}

QPainterPath roundedPath(const QRectF& r, CGFloat radius) {
    QPainterPath path;
    // The radius is capped at half the shorter side, so a 100 x 30 rect asked for radius 20 uses
    // 15 and becomes a capsule.
    const CGFloat rr = std::min(radius, std::min(r.width(), r.height()) / 2);
    path.addRoundedRect(r, rr, rr);
    return path;
}
}  // namespace

std::shared_ptr<UIView> UIView::create(const CGRect& frame) {
    return std::shared_ptr<UIView>(new UIView(frame));
}

UIView::UIView(const CGRect& frame) : layer_(*this) {
    LiveObjectCount::viewCreated();
    // A null frame becomes an empty rect, and a negative size is standardized. The bounds origin
    // starts at 0, and the centre is the frame's middle, so frame() gives back this rect only
    // while the anchor point is (0.5, 0.5).
    const CGRect f = frame.isNull() ? CGRect() : frame.standardized();
    bounds_ = CGRect(0, 0, f.size.width, f.size.height);
    center_ = CGPoint(f.midX(), f.midY());
}

UIView::~UIView() {
    LiveObjectCount::viewDestroyed();
    // Children and recognisers can outlive this view through their other owners. Their raw
    // back-pointers are cleared so they do not dangle.
    for (auto& child : subviews_) child->superview_ = nullptr;
    for (auto& r : recognizers_) r->view_ = nullptr;
}

// ---- Tree

UIWindow* UIView::window() const {
    // The root of the chain is returned only if it is a window; a detached subtree gives null.
    const UIView* v = this;
    while (v->superview_) v = v->superview_;
    return v->asWindow();
}

bool UIView::isDescendantOfView(const UIView* view) const {
    if (!view) return false;
    // The walk starts at this view, so a view counts as its own descendant. insertAt relies on
    // that to refuse adding a view to itself.
    for (const UIView* v = this; v; v = v->superview_) {
        if (v == view) return true;
    }
    return false;
}

void UIView::addSubview(const std::shared_ptr<UIView>& view) {
    insertAt(view, subviews_.size());
}

void UIView::insertSubview(const std::shared_ptr<UIView>& view, int index) {
    // A negative index clamps to the back. An index past the end is clamped to the front by
    // insertAt.
    insertAt(view, std::size_t(std::max(0, index)));
}

void UIView::insertSubviewBelow(const std::shared_ptr<UIView>& view, const UIView* sibling) {
    auto it =
        std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == sibling; });
    // When the sibling is not a child here, the view is appended on top rather than dropped.
    if (it == subviews_.end()) return addSubview(view);
    insertAt(view, std::size_t(it - subviews_.begin()));
}

void UIView::insertSubviewAbove(const std::shared_ptr<UIView>& view, const UIView* sibling) {
    auto it =
        std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == sibling; });
    if (it == subviews_.end()) return addSubview(view);
    insertAt(view, std::size_t(it - subviews_.begin()) + 1);
}

void UIView::bringSubviewToFront(const UIView* view) {
    auto it =
        std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == view; });
    if (it == subviews_.end() || it + 1 == subviews_.end()) return;
    // rotate moves the view to the end, which is frontmost in painting and first in hit testing,
    // and keeps the order of the others. A view already at the front returns without a redraw.
    std::rotate(it, it + 1, subviews_.end());
    invalidateDisplay();
}

void UIView::sendSubviewToBack(const UIView* view) {
    auto it =
        std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == view; });
    if (it == subviews_.end() || it == subviews_.begin()) return;
    // rotate moves the view to the front of the list, which is the back of the drawing order, and
    // keeps the order of the others.
    std::rotate(subviews_.begin(), it, it + 1);
    invalidateDisplay();
}

void UIView::exchangeSubviewAtIndex(int index1, int index2) {
    const int n = int(subviews_.size());
    // Out-of-range or equal indices are ignored without effect.
    if (index1 < 0 || index2 < 0 || index1 >= n || index2 >= n || index1 == index2) return;
    std::swap(subviews_[std::size_t(index1)], subviews_[std::size_t(index2)]);
    invalidateDisplay();
}

void UIView::insertAt(const std::shared_ptr<UIView>& view, std::size_t index) {
    // A view cannot hold itself or one of its ancestors.
    if (!view || isDescendantOfView(view.get())) return;
    // `view` may refer to the very element held in the old parent's subviews_. This copy keeps the
    // view, and the pointer, alive while that element is erased and the hooks run.
    auto keep = view;
    if (view->superview_ == this) {
        // Reordering among siblings: no move hooks.
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        std::size_t from = std::size_t(it - subviews_.begin());
        subviews_.erase(it);
        // Erasing first shifts later slots down by one. Example: addSubview on [A, B, C] moving A
        // passes index 3; from is 0, so index becomes 2 and A ends last, in [B, C, A].
        if (index > from) --index;
        subviews_.insert(subviews_.begin() + std::ptrdiff_t(std::min(index, subviews_.size())), view);
        invalidateDisplay();
        return;
    }
    // Both windows are read before anything changes. The hooks then fire in this order:
    // willMoveToSuperview, willMoveToWindow for the whole subtree, willRemoveSubview on the old
    // parent, the attach, didMoveToSuperview, didMoveToWindow for the subtree, and didAddSubview.
    UIWindow* oldWindow = view->window();
    UIWindow* newWindow = window();
    view->willMoveToSuperview(this);
    if (oldWindow != newWindow) view->notifyWindowChange(newWindow, true);
    if (UIView* old = view->superview_) {
        auto it = std::find(old->subviews_.begin(), old->subviews_.end(), view);
        old->willRemoveSubview(view.get());
        it = std::find(old->subviews_.begin(), old->subviews_.end(), view);  // the hook may reorder
        if (it != old->subviews_.end()) old->subviews_.erase(it);
        old->invalidateDisplay();
    }
    view->superview_ = this;
    // The index is clamped to the list size, so any large index appends.
    subviews_.insert(subviews_.begin() + std::ptrdiff_t(std::min(index, subviews_.size())), view);
    view->didMoveToSuperview();
    if (oldWindow != newWindow) view->notifyWindowChange(newWindow, false);
    didAddSubview(view.get());
    view->invalidateDisplay();
}

void UIView::removeFromSuperview() {
    UIView* parent = superview_;
    if (!parent) return;
    // Holds this view alive while it is erased from the parent, which may be its last owner.
    // Without it, the hooks below would run on a destroyed object.
    auto self = sharedView();
    UIWindow* oldWindow = window();
    willMoveToSuperview(nullptr);
    // Window notifications are sent only if the view was actually on a window.
    if (oldWindow) notifyWindowChange(nullptr, true);
    parent->willRemoveSubview(this);
    auto it = std::find_if(parent->subviews_.begin(), parent->subviews_.end(),
                           [&](const auto& v) { return v.get() == this; });
    if (it != parent->subviews_.end()) parent->subviews_.erase(it);
    superview_ = nullptr;
    didMoveToSuperview();
    if (oldWindow) notifyWindowChange(nullptr, false);
    parent->invalidateDisplay();
}

void UIView::notifyWindowChange(UIWindow* newWindow, bool will) {
    if (will) {
        willMoveToWindow(newWindow);
    } else {
        // Leaving the screen ends what was moving on it, and an input that
        // leaves takes its keyboard with it.
        if (!newWindow) {
            // Animations are cut short and first responder is resigned before didMoveToWindow, so
            // that hook sees a view already settled off screen.
            layer_.cutShortAnimations();
            if (isFirstResponder()) resignFirstResponder();
        }
        didMoveToWindow();
    }
    // Each level is notified before its children. The children are copied first, so hooks that add
    // or remove subviews cannot invalidate the loop.
    const auto children = subviews_;
    for (const auto& child : children) child->notifyWindowChange(newWindow, will);
}

// Default hooks do nothing; subclasses override them to react to tree changes.
void UIView::willMoveToSuperview(UIView*) {}
void UIView::didMoveToSuperview() {}
void UIView::willMoveToWindow(UIWindow*) {}
void UIView::didMoveToWindow() {}
void UIView::didAddSubview(UIView*) {}
void UIView::willRemoveSubview(UIView*) {}

// ---- Geometry

CGRect UIView::frame() const {
    const CGFloat w = bounds_.size.width;
    const CGFloat h = bounds_.size.height;
    const CGPoint a = layer_.anchorPoint();
    // Without a transform, the frame places the anchor point at the centre. Example: centre (100,
    // 50), size 40 x 20 and anchor (0.5, 0.5) give (80, 40, 40, 20). With a transform, the result
    // is the bounding box of the rect transformed around the anchor.
    if (transform_.isIdentity()) return CGRect(center_.x - a.x * w, center_.y - a.y * h, w, h);
    return transform_.apply(CGRect(-a.x * w, -a.y * h, w, h)).offsetBy(center_.x, center_.y);
}

void UIView::setFrame(const CGRect& frameIn) {
    // A null frame is ignored.
    if (frameIn.isNull()) return;
    const CGRect f = frameIn.standardized();
    const CGPoint a = layer_.anchorPoint();
    if (transform_.isIdentity()) {
        // This inverts frame(). The bounds origin is kept, so a content offset held in the bounds
        // survives a frame change.
        setCenter(CGPoint(f.minX() + a.x * f.size.width, f.minY() + a.y * f.size.height));
        setBounds(CGRect(bounds_.origin, f.size));
        return;
    }
    // Under a transform the frame is a bounding box: keep the centre consistent
    // with it; the size follows only when the transform is a pure translation.
    // The box's middle is the transformed middle of the bounds, which lies
    // (0.5 - anchor) x size from the anchor.
    const bool translationOnly =
        transform_.a == 1 && transform_.b == 0 && transform_.c == 0 && transform_.d == 1;
    const CGSize s = translationOnly ? f.size : bounds_.size;
    // Example: a translation of tx = 10 with anchor 0.5 gives mid = (10, 0), so the centre is set
    // 10 left of the frame's middle. frame() then adds the 10 back and returns f.
    const CGPoint mid = transform_.apply(CGPoint((0.5 - a.x) * s.width, (0.5 - a.y) * s.height));
    setCenter(CGPoint(f.midX() - mid.x, f.midY() - mid.y));
    if (translationOnly) setBounds(CGRect(bounds_.origin, f.size));
}

void UIView::setBounds(const CGRect& b) {
    // An unchanged rect is neither recorded nor redrawn. A size change goes through
    // boundsSizeChanged for layout, autoresizing and redisplay; an origin-only change just
    // redraws.
    if (b == bounds_) return;
    if (AnimationDriver::capturing())
        AnimationDriver::record(*this, AnimatedProperty::bounds, parts(bounds_), parts(b));
    const CGSize oldSize = bounds_.size;
    bounds_ = b;
    if (!(oldSize == b.size)) {
        boundsSizeChanged(oldSize);
    } else {
        invalidateDisplay();
    }
}

void UIView::setCenter(CGPoint c) {
    if (c == center_) return;
    if (AnimationDriver::capturing())
        AnimationDriver::record(*this, AnimatedProperty::center, parts(center_), parts(c));
    center_ = c;
    // Moving a view changes only where it sits in its parent, so the parent is the one
    // invalidated. A detached view schedules nothing.
    if (superview_) superview_->invalidateDisplay();
}

void UIView::setTransform(const CGAffineTransform& t) {
    if (t == transform_) return;
    if (AnimationDriver::capturing()) {
        AnimationDriver::record(*this, AnimatedProperty::transform, transform_parts::decompose(transform_),
                                transform_parts::decompose(t));
    }
    transform_ = t;
    if (superview_) superview_->invalidateDisplay();
}

void UIView::boundsSizeChanged(CGSize oldSize) {
    // The flags are set directly rather than through setNeedsLayout and setNeedsDisplay, so a
    // single display request is made at the end.
    needsLayout_ = true;
    needsDisplay_ = true;
    if (autoresizesSubviews_) autoresizeSubviews(oldSize);
    invalidateDisplay();
}

void UIView::autoresizeSubviews(CGSize oldSize) {
    using namespace UIViewAutoresizing;
    // Loops over a copy, so subviews_ changing during a child's setFrame cannot invalidate the
    // loop.
    for (const auto& child : std::vector<std::shared_ptr<UIView>>(subviews_)) {
        const unsigned m = child->autoresizingMask_;
        if (m == none) continue;
        // Works on the child's frame in this view's coordinates, with old and new bounds sizes as
        // the parent lengths. Children whose mask is none are skipped.
        CGRect f = child->frame();
        resizeAxis(f.origin.x, f.size.width, oldSize.width, bounds_.size.width, m & flexibleLeftMargin,
                   m & flexibleWidth, m & flexibleRightMargin);
        resizeAxis(f.origin.y, f.size.height, oldSize.height, bounds_.size.height, m & flexibleTopMargin,
                   m & flexibleHeight, m & flexibleBottomMargin);
        child->setFrame(f);
    }
}

QTransform UIView::transformToSuperview() const {
    // The anchor is taken in bounds coordinates, including the bounds origin. Example: bounds (0,
    // 0, 40, 20), anchor 0.5 and centre (100, 50) give a plain translation by (80, 40).
    const CGFloat mx = bounds_.origin.x + layer_.anchorPoint().x * bounds_.size.width;
    const CGFloat my = bounds_.origin.y + layer_.anchorPoint().y * bounds_.size.height;
    if (transform_.isIdentity()) return QTransform::fromTranslate(center_.x - mx, center_.y - my);
    return QTransform::fromTranslate(-mx, -my) * transform_.toQTransform() *
           QTransform::fromTranslate(center_.x, center_.y);
}

QTransform UIView::presentedTransformToSuperview(const CALayer& layer) {
    // Same mapping as transformToSuperview, but from the layer's presentation values, so an
    // animating child is painted where it is mid-flight rather than at its end state.
    const CALayer::Presentation p = layer.presentation();
    const CGFloat mx = p.bounds.origin.x + p.anchorPoint.x * p.bounds.size.width;
    const CGFloat my = p.bounds.origin.y + p.anchorPoint.y * p.bounds.size.height;
    if (p.transform.isIdentity()) return QTransform::fromTranslate(p.center.x - mx, p.center.y - my);
    return QTransform::fromTranslate(-mx, -my) * p.transform.toQTransform() *
           QTransform::fromTranslate(p.center.x, p.center.y);
}

CGPoint UIView::pointToSuperview(CGPoint p) const {
    const CGFloat mx = bounds_.origin.x + layer_.anchorPoint().x * bounds_.size.width;
    const CGFloat my = bounds_.origin.y + layer_.anchorPoint().y * bounds_.size.height;
    // The point is moved relative to the anchor, transformed, and then placed at the centre.
    // pointFromSuperview below undoes these steps in reverse order.
    const CGPoint d = transform_.apply(CGPoint(p.x - mx, p.y - my));
    return {center_.x + d.x, center_.y + d.y};
}

CGPoint UIView::pointFromSuperview(CGPoint p) const {
    const CGFloat mx = bounds_.origin.x + layer_.anchorPoint().x * bounds_.size.width;
    const CGFloat my = bounds_.origin.y + layer_.anchorPoint().y * bounds_.size.height;
    CGPoint d(p.x - center_.x, p.y - center_.y);
    // The inverse transform is computed only when the transform is not the identity.
    if (!transform_.isIdentity()) d = transform_.inverted().apply(d);
    return {mx + d.x, my + d.y};
}

CGPoint UIView::convertPointToView(CGPoint point, const UIView* view) const {
    // Up to the common root, then down to the target.
    CGPoint p = point;
    const UIView* v = this;
    // If the target is met while climbing, the point is returned at once. A null target means the
    // root's coordinates. Otherwise the point goes down from the root into the target.
    while (v->superview_) {
        if (v == view) return p;
        p = v->pointToSuperview(p);
        v = v->superview_;
    }
    if (!view || view == v) return p;
    return view->convertPointFromView(p, nullptr);
}

CGPoint UIView::convertPointFromView(CGPoint point, const UIView* view) const {
    // A null view means the point is already in root coordinates, and a view equal to this returns
    // the point unchanged.
    if (view && view != this) {
        // Into root coordinates first.
        point = view->convertPointToView(point, nullptr);
    } else if (view == this) {
        return point;
    }
    std::vector<const UIView*> path;
    // Collects the views from this one up to the root, excluding the root, and applies them
    // root-first so each step enters the next child down.
    for (const UIView* v = this; v->superview_; v = v->superview_) path.push_back(v);
    for (auto it = path.rbegin(); it != path.rend(); ++it) point = (*it)->pointFromSuperview(point);
    return point;
}

CGRect UIView::convertRectToView(const CGRect& rect, const UIView* view) const {
    if (rect.isNull()) return rect;
    // All four corners are converted and their bounding box is taken, so under rotation the result
    // encloses the rect rather than matching it exactly.
    const CGRect r = rect.standardized();
    const CGPoint a = convertPointToView(r.origin, view);
    const CGPoint b = convertPointToView(CGPoint(r.maxX(), r.minY()), view);
    const CGPoint c = convertPointToView(CGPoint(r.minX(), r.maxY()), view);
    const CGPoint d = convertPointToView(CGPoint(r.maxX(), r.maxY()), view);
    const CGFloat x0 = std::min({a.x, b.x, c.x, d.x});
    const CGFloat y0 = std::min({a.y, b.y, c.y, d.y});
    return CGRect(x0, y0, std::max({a.x, b.x, c.x, d.x}) - x0, std::max({a.y, b.y, c.y, d.y}) - y0);
}

CGRect UIView::convertRectFromView(const CGRect& rect, const UIView* view) const {
    if (rect.isNull()) return rect;
    const CGRect r = rect.standardized();
    const CGPoint a = convertPointFromView(r.origin, view);
    const CGPoint b = convertPointFromView(CGPoint(r.maxX(), r.minY()), view);
    const CGPoint c = convertPointFromView(CGPoint(r.minX(), r.maxY()), view);
    const CGPoint d = convertPointFromView(CGPoint(r.maxX(), r.maxY()), view);
    const CGFloat x0 = std::min({a.x, b.x, c.x, d.x});
    const CGFloat y0 = std::min({a.y, b.y, c.y, d.y});
    return CGRect(x0, y0, std::max({a.x, b.x, c.x, d.x}) - x0, std::max({a.y, b.y, c.y, d.y}) - y0);
}

// ---- Look

void UIView::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (superview_) {
        superview_->invalidateDisplay();
    } else if (UIWindow* w = asWindow()) {
        // A window shown or hidden changes what the hosts show below it.
        w->scheduleDisplayPass();
    }
}

void UIView::setAlpha(CGFloat alpha) {
    // Clamped before the comparison, so setting 1.5 on a view already at 1 does nothing.
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha == alpha_) return;
    if (AnimationDriver::capturing())
        AnimationDriver::record(*this, AnimatedProperty::alpha, parts(alpha_), parts(alpha));
    alpha_ = alpha;
    invalidateDisplay();
}

void UIView::setBackgroundColor(const UIColor& color) {
    if (color == backgroundColor_) return;
    // Changes to or from a nil colour switch at once and are not recorded, since there is no
    // colour to blend with.
    if (AnimationDriver::capturing() && !color.isNil() && !backgroundColor_.isNil()) {
        AnimationDriver::record(*this, AnimatedProperty::backgroundColor, parts(backgroundColor_),
                                parts(color));
    }
    backgroundColor_ = color;
    setNeedsDisplay();
}

void UIView::setClipsToBounds(bool clips) {
    if (clips == clipsToBounds_) return;
    clipsToBounds_ = clips;
    setNeedsDisplay();
}

void UIView::setContentMode(UIViewContentMode mode) {
    if (mode == contentMode_) return;
    contentMode_ = mode;
    setNeedsDisplay();
}

UIColor UIView::tintColor() const {
    // The nearest ancestor, including this view, with a non-nil tint supplies it. If none has one,
    // system blue is used.
    for (const UIView* v = this; v; v = v->superview_) {
        if (!v->tintColor_.isNil()) return v->tintColor_;
    }
    return UIColor::systemBlueColor();
}

void UIView::setTintColor(const UIColor& color) {
    if (color == tintColor_) return;
    tintColor_ = color;
    setNeedsDisplay();
}

UIView* UIView::viewWithTag(int tag) const {
    // Depth-first, checking self before children and earlier children first. The first match wins.
    if (tag_ == tag) return const_cast<UIView*>(this);
    for (const auto& child : subviews_) {
        if (UIView* found = child->viewWithTag(tag)) return found;
    }
    return nullptr;
}

QVariant UIView::associatedValue(const QString& key) const {
    if (!extras_) return {};
    auto it = extras_->values.find(key);
    return it == extras_->values.end() ? QVariant() : it->second;
}

void UIView::setAssociatedValue(const QString& key, const QVariant& value) {
    // An invalid QVariant removes the key. The Extras struct stays allocated even once it is
    // empty.
    if (!value.isValid()) {
        if (extras_) extras_->values.erase(key);
        return;
    }
    if (!extras_) extras_ = std::make_unique<Extras>();
    extras_->values[key] = value;
}

std::shared_ptr<void> UIView::associatedObject(const QString& key) const {
    if (!extras_) return {};
    auto it = extras_->objects.find(key);
    return it == extras_->objects.end() ? nullptr : it->second;
}

void UIView::setAssociatedObject(const QString& key, std::shared_ptr<void> object) {
    // A null object removes the key, matching how values are handled.
    if (!object) {
        if (extras_) extras_->objects.erase(key);
        return;
    }
    if (!extras_) extras_ = std::make_unique<Extras>();
    extras_->objects[key] = std::move(object);
}

// ---- Layout

void UIView::setNeedsLayout() {
    // A layout already pending skips the repeat display request.
    if (needsLayout_) return;
    needsLayout_ = true;
    invalidateDisplay();
}

void UIView::layoutIfNeeded() {
    // Keeps the view alive through passes whose hooks might detach it from its last owner.
    auto self = sharedView();
    updateConstraintsIfNeeded();
    layoutSubtree();
}

void UIView::layoutSubviews() {
    LayoutEngine::layoutSubviews(*this);
}

// ---- Constraints

ViewLayout& UIView::ensureLayoutState() {
    // Created on the first write. The getters return defaults without allocating.
    if (!layout_) layout_ = std::make_unique<ViewLayout>(this);
    return *layout_;
}

// Collects constraints from the maker callback. Mode 2 first deactivates all existing constraints.
// Mode 1 looks for an existing constraint with the same first attribute, relation, second item,
// second attribute and priority, and copies only the new constant into it. Any other new
// constraint is activated. The result lists the constraints that are now in effect.
UIView::ConstraintList UIView::buildConstraints(void (*call)(void*, ConstraintMaker&), void* f, int mode) {
    ConstraintMaker maker(*this);
    call(f, maker);
    ViewLayout& state = ensureLayoutState();
    state.usesConstraints = true;
    if (mode == 2) removeAllConstraints();
    ConstraintList result;
    for (const auto& c : maker.constraints()) {
        if (mode == 1) {
            auto same =
                std::find_if(state.constraints.begin(), state.constraints.end(), [&](const auto& old) {
                    return old->firstAttribute() == c->firstAttribute() && old->relation() == c->relation() &&
                           old->secondItem() == c->secondItem() &&
                           old->secondAttribute() == c->secondAttribute() && old->priority() == c->priority();
                });
            if (same != state.constraints.end()) {
                (*same)->setConstant(c->constant());
                result.push_back(*same);
                continue;
            }
        }
        c->setActive(true);
        result.push_back(c);
    }
    (superview_ ? superview_ : this)->setNeedsLayout();
    return result;
}

const UIView::ConstraintList& UIView::constraints() const {
    // A static empty list lets the getter return a reference even when there is no layout state.
    static const ConstraintList none;
    return layout_ ? layout_->constraints : none;
}

void UIView::addConstraint(const std::shared_ptr<LayoutConstraint>& constraint) {
    // Only constraints whose first item is this view are switched; others are ignored.
    if (constraint && constraint->firstItem() == this) constraint->setActive(true);
}

void UIView::removeConstraint(const std::shared_ptr<LayoutConstraint>& constraint) {
    if (constraint && constraint->firstItem() == this) constraint->setActive(false);
}

void UIView::removeAllConstraints() {
    if (!layout_) return;
    const ConstraintList old = layout_->constraints;
    // Loops over a copy, so setActive can change layout_->constraints during the loop.
    for (const auto& c : old) c->setActive(false);
}

bool UIView::usesConstraints() const {
    return layout_ && layout_->usesConstraints;
}

void UIView::setUsesConstraints(bool uses) {
    if (uses == usesConstraints()) return;
    ensureLayoutState().usesConstraints = uses;
    (superview_ ? superview_ : this)->setNeedsLayout();
}

UILayoutPriority UIView::contentHuggingPriority(UILayoutConstraintAxis axis) const {
    return layout_ ? layout_->hugging[int(axis)] : UILayoutPriorityDefaultLow;
}

void UIView::setContentHuggingPriority(UILayoutPriority priority, UILayoutConstraintAxis axis) {
    ensureLayoutState().hugging[int(axis)] =
        std::clamp(priority, UILayoutPriority(1), UILayoutPriorityRequired);
    invalidateIntrinsicContentSize();
}

UILayoutPriority UIView::contentCompressionResistancePriority(UILayoutConstraintAxis axis) const {
    return layout_ ? layout_->compression[int(axis)] : UILayoutPriorityDefaultHigh;
}

void UIView::setContentCompressionResistancePriority(UILayoutPriority priority, UILayoutConstraintAxis axis) {
    ensureLayoutState().compression[int(axis)] =
        std::clamp(priority, UILayoutPriority(1), UILayoutPriorityRequired);
    invalidateIntrinsicContentSize();
}

void UIView::updateConstraints() {}

void UIView::setNeedsUpdateConstraints() {
    needsUpdateConstraints_ = true;
    // Also marks layout, so that a pass actually gets scheduled.
    setNeedsLayout();
}

void UIView::updateConstraintsIfNeeded() {
    auto self = sharedView();
    // Subviews first: a container's constraints may read what its parts set up.
    const auto children = subviews_;
    for (const auto& child : children) {
        // Skips children that an earlier child's pass moved out of this view.
        if (child->superview_ == this) child->updateConstraintsIfNeeded();
    }
    if (!needsUpdateConstraints_) return;
    needsUpdateConstraints_ = false;
    updateConstraints();
    // The controller hook runs after the view's own updateConstraints, and only when a hook is
    // installed and the view has a controller.
    if (auto hook = LayoutEngine::controllerHook()) {
        if (auto controller = viewController()) hook(*controller);
    }
}

void UIView::layoutSubtree() {
    if (needsLayout_) {
        // Cleared first: layoutSubviews may change this view's own frame, which
        // asks again for the next pass instead of looping here.
        needsLayout_ = false;
        // A controller's root view tells its controller around the layout.
        auto controller = std::dynamic_pointer_cast<UIViewController>(controller_.lock());
        if (controller) controller->rootViewWillLayout();
        layoutSubviews();
        if (controller) controller->rootViewDidLayout();
    }
    const auto children = subviews_;
    // Runs parents before children, so each child lays out its subviews at the frame its parent
    // just gave it. The children are copied and rechecked against this parent, in the same way as
    // the constraint pass.
    for (const auto& child : children) {
        if (child->superview_ == this) child->layoutSubtree();
    }
}

CGSize UIView::sizeThatFits(CGSize) const {
    // The default returns the current size, so sizeToFit leaves a plain view unchanged.
    return bounds_.size;
}

void UIView::sizeToFit() {
    const CGRect f = frame();
    const CGSize s = sizeThatFits(bounds_.size);
    // Keeps the frame's origin and replaces only its size.
    setFrame(CGRect(f.origin, s));
}

CGSize UIView::intrinsicContentSize() const {
    return CGSize(noIntrinsicMetric, noIntrinsicMetric);
}

void UIView::invalidateIntrinsicContentSize() {
    // Only the parent is asked to re-lay out, since the parent is what places this view.
    if (superview_) superview_->setNeedsLayout();
}

CGSize UIView::fittingSizeAtWidth(CGFloat width) const {
    // The constraint pass first, as a layout would: a view that makes its
    // constraints there has none yet, and the first constraint made in the
    // process is what installs the layout engine's hook.
    const_cast<UIView*>(this)->updateConstraintsIfNeeded();
    // The hook reports through its flag whether it computed a size. If it did not, the code falls
    // back to sizeThatFits.
    if (auto hook = fittingHook()) {
        bool handled = false;
        const CGSize s = hook(*this, width, &handled);
        if (handled) return s;
    }
    // Height 0 asks for the natural height at that width.
    const CGSize s = sizeThatFits(CGSize(width, 0));
    // The width is always the one requested; only the height comes from the view.
    return CGSize(width, s.height);
}

void UIView::setFittingHook(FittingHook hook) {
    fittingHook() = hook;
}

// ---- Display

void UIView::setNeedsDisplay() {
    // Cleared again by paintSelf.
    needsDisplay_ = true;
    invalidateDisplay();
}

void UIView::invalidateDisplay() {
    // A view that is not on a window schedules nothing.
    if (UIWindow* w = window()) w->scheduleDisplayPass();
}

void UIView::drawRect(QPainter&) {}

void UIView::drawOverSubviews(QPainter&) {}

bool UIView::drawsOverSubviews() const {
    return false;
}

void UIView::paintSelf(QPainter& painter) {
    // While the layer animates, its presentation bounds and background colour are painted instead
    // of the model values. The local name shadows the member on purpose for the code below.
    const bool moving = layer_.hasAnimationState();
    const CALayer::Presentation shown = moving ? layer_.presentation() : CALayer::Presentation{};
    const QRectF r = (moving ? shown.bounds : bounds_).toQRectF();
    const UIColor& backgroundColor_ = moving ? shown.backgroundColor : this->backgroundColor_;
    const CGFloat radius = layer_.cornerRadius();
    const bool rounded = radius > 0 && r.width() > 0 && r.height() > 0;
    if (!backgroundColor_.isNil() && backgroundColor_.alpha() > 0) {
        if (rounded) {
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.fillPath(roundedPath(r, radius), backgroundColor_.toQColor());
        } else {
            painter.fillRect(r, backgroundColor_.toQColor());
        }
    }
    // The clip is set after the background fill, so drawRect, the border and the children are all
    // clipped to the rounded or plain bounds.
    if (clipsToBounds_) {
        if (rounded) {
            painter.setClipPath(roundedPath(r, radius), Qt::IntersectClip);
        } else {
            painter.setClipRect(r, Qt::IntersectClip);
        }
    }
    // Cleared before drawRect, so a setNeedsDisplay made from inside drawRect stays set for the
    // next pass.
    needsDisplay_ = false;
    const CGFloat bw = layer_.borderWidth();
    const bool border = bw > 0 && !layer_.borderColor().isNil();
    // What drawRect leaves in the painter must not reach what is drawn after
    // it; a leaf's state goes with its caller's restore.
    const bool drawnOver = !subviews_.empty() || drawsOverSubviews();
    // State is saved only when this painter is still drawn with after drawRect, whether for the
    // border, children or the over-subviews drawing.
    if (drawnOver || border) {
        painter.save();
        drawRect(painter);
        painter.restore();
    } else {
        drawRect(painter);
    }
    if (border) {
        // Inside the bounds: the stroke's centre line runs half a width in.
        QPen pen(layer_.borderColor().toQColor(), bw);
        pen.setJoinStyle(Qt::MiterJoin);
        if (drawnOver) painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Example: a width of 2 on a 100-wide rect strokes from 1 to 99, so the ink covers exactly
        // 0 to 100.
        const QRectF inner = r.adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
        if (rounded) {
            // The radius shrinks by half the width, so the stroke's outer edge follows the rounded
            // background edge.
            painter.drawPath(roundedPath(inner, std::max(0.0, radius - bw / 2)));
        } else {
            painter.drawRect(inner);
        }
        if (drawnOver) painter.restore();
    }
    for (const auto& child : subviews_) {
        UIView& c = *child;
        // Hidden children are always skipped. A child at alpha 0 is still drawn while its
        // presentation alpha is above 0.
        if (c.hidden_ || c.alpha_ <= 0) {
            // A fade-out to 0 is still drawn until it ends.
            if (c.hidden_ || !c.layer_.hasAnimationState() || c.layer_.presentation().alpha <= 0) continue;
        }
        painter.save();
        // Passing true combines the child's transform with the current one rather than replacing
        // it.
        painter.setWorldTransform(
            c.layer_.hasAnimationState() ? presentedTransformToSuperview(c.layer_) : c.transformToSuperview(),
            true);
        c.paintInPlace(painter);
        painter.restore();
    }
    // Drawn after the children, still inside this view's clip.
    drawOverSubviews(painter);
}

void UIView::paintTree(QPainter& painter) {
    // The surrounding save and restore keep the opacity and clip changes made inside paintInPlace
    // from leaking to the caller.
    painter.save();
    paintInPlace(painter);
    painter.restore();
}

void UIView::paintInPlace(QPainter& painter) {
    // Uses the presentation alpha while animating, so a fade draws at its in-flight value.
    const CGFloat alpha_ = layer_.hasAnimationState() ? layer_.presentation().alpha : this->alpha_;
    if (hidden_ || alpha_ <= 0) return;
    if (alpha_ >= 1) {
        paintSelf(painter);
        return;
    }
    if (subviews_.empty()) {
        // A lone view: plain opacity is the same as group opacity but for
        // overlaps of its own drawing, which are rare and cheap to accept.
        painter.setOpacity(painter.opacity() * alpha_);
        paintSelf(painter);
        return;
    }
    // Group opacity: the subtree is drawn into a layer at the device scale,
    // then composited once.
    const QTransform world = painter.worldTransform();
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The scale is the world transform's linear factor, the square root of |det|, times the device
    // pixel ratio, clamped to 0.25 to 8. Example: a world scale of 2 at a ratio of 1.5 gives 3, so
    // a 100 x 50 extent becomes a 300 x 150 image.
    const qreal scale = std::clamp(std::sqrt(std::abs(world.determinant())) * dpr, 0.25, 8.0);
    QRectF extent = bounds_.toQRectF();
    // Without clipping, the extent grows to cover the frames of visible children, so children that
    // overhang the bounds are not cut off in the layer.
    if (!clipsToBounds_) {
        for (const auto& child : subviews_) {
            if (!child->hidden_) extent |= child->frame().toQRectF();
        }
    }
    const QRect pixels(0, 0, int(std::ceil(extent.width() * scale)), int(std::ceil(extent.height() * scale)));
    // An empty extent draws nothing.
    if (pixels.isEmpty()) return;
    QImage layerImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    layerImage.fill(Qt::transparent);
    layerImage.setDevicePixelRatio(scale);
    {
        QPainter lp(&layerImage);
        lp.setRenderHints(painter.renderHints());
        // The extent's top-left is moved to the image origin. The device pixel ratio set above
        // lets paintSelf keep drawing in points.
        lp.translate(-extent.topLeft());
        paintSelf(lp);
    }
    // Opacity is applied once to the composited image, so overlapping children do not show through
    // each other.
    painter.setOpacity(painter.opacity() * alpha_);
    painter.drawImage(extent, layerImage);
}

// ---- Animation

void UIView::animate(double duration, double delay, unsigned options, const std::function<void()>& changes,
                     std::function<void(bool)> completion) {
    using namespace UIViewAnimationOptions;
    CAMediaTimingFunction curve = CAMediaTimingFunction::easeInEaseOut;
    // Bits 16 to 19 of options pick the curve: 1 ease-in, 2 ease-out, 3 linear, 7 keyboard.
    // Anything else falls back to ease-in-out.
    switch ((options >> 16) & 0xf) {
        case 1:
            curve = CAMediaTimingFunction::easeIn;
            break;
        case 2:
            curve = CAMediaTimingFunction::easeOut;
            break;
        case 3:
            curve = CAMediaTimingFunction::linear;
            break;
        case 7:
            curve = CAMediaTimingFunction::keyboard;
            break;
        default:
            break;
    }
    AnimationDriver::run(duration, delay, curve, changes, std::move(completion));
}

void UIView::animate(double duration, const std::function<void()>& changes,
                     std::function<void(bool)> completion) {
    // Shorthand with no delay and no options, which gives the ease-in-out curve.
    animate(duration, 0, UIViewAnimationOptions::none, changes, std::move(completion));
}

void UIView::setAnimationsEnabled(bool enabled) {
    AnimationDriver::setEnabled(enabled);
}
bool UIView::areAnimationsEnabled() {
    return AnimationDriver::enabled();
}
void UIView::performWithoutAnimation(const std::function<void()>& changes) {
    AnimationDriver::runWithoutAnimation(changes);
}

// ---- Hit testing

std::shared_ptr<UIView> UIView::hitTest(CGPoint point, UIEvent* event) {
    // The point is in this view's bounds coordinates. Hidden views, non-interactive views and
    // views at alpha 0.01 or below block their whole subtree.
    if (hidden_ || !userInteractionEnabled_ || alpha_ <= 0.01) return nullptr;
    // Failing pointInside ends the search, so children that stick out past the bounds cannot be
    // hit there.
    if (!pointInside(point, event)) return nullptr;
    const auto children = subviews_;
    // Tries the frontmost child first, converting the point into each child's space. The view
    // itself is hit only if no child claims the point.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (auto hit = (*it)->hitTest((*it)->pointFromSuperview(point), event)) return hit;
    }
    return sharedView();
}

bool UIView::pointInside(CGPoint point, UIEvent*) const {
    return bounds_.contains(point);
}

// ---- Responder chain

std::shared_ptr<UIResponder> UIView::nextResponder() const {
    // The view's controller comes before its superview. A root with no controller ends the chain.
    if (auto controller = controller_.lock()) return controller;
    if (superview_) return superview_->sharedView();
    return nullptr;
}

// ---- Gestures

void UIView::addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
    if (!recognizer) return;
    // Adding to the same view again does nothing. A recogniser attached elsewhere is moved here.
    if (recognizer->view_ == this) return;
    if (recognizer->view_) recognizer->view_->removeGestureRecognizer(recognizer.get());
    recognizers_.push_back(recognizer);
    recognizer->view_ = this;
}

void UIView::removeGestureRecognizer(const UIGestureRecognizer* recognizer) {
    auto it = std::find_if(recognizers_.begin(), recognizers_.end(),
                           [&](const auto& r) { return r.get() == recognizer; });
    if (it == recognizers_.end()) return;
    // Keeps the recogniser alive while it is erased, so its view_ can still be cleared.
    auto keep = *it;
    recognizers_.erase(it);
    keep->view_ = nullptr;
}

bool UIView::gestureRecognizerShouldBegin(UIGestureRecognizer&) {
    return true;
}

bool UIView::endEditing(bool force) {
    auto responder = UIResponder::currentFirstResponder();
    auto* view = dynamic_cast<UIView*>(responder.get());
    // Returns true when the first responder is not this view or inside it. Unless forced, a
    // responder that refuses to resign gives false; with force, the result is true even if
    // resigning fails.
    if (!view || !view->isDescendantOfView(this)) return true;
    if (!force && !view->canResignFirstResponder()) return false;
    return view->resignFirstResponder() || force;
}
