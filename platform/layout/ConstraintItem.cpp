/*
 * Builds layout constraints for one view from a chained call. The constructor and with() gather
 * attributes into attributes_, and each relate* call creates one LayoutConstraint per gathered
 * attribute into built_. The modifiers offset, inset, insets and priority then rewrite every
 * constraint built so far. A modifier therefore only reaches relations made before it, and one
 * called before any relation changes nothing. Targets that cannot be met (no view, no superview, a
 * size for a position, a point for a size) are logged and skipped, not built.
 */
#include "platform/layout/ConstraintItem.h"

#include "platform/foundation/Log.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/ui/UIView.h"

namespace {
// How inset() moves an edge inwards: +1 for edges that grow with the inset,
// -1 for the far edges, 0 for sizes and centres.
CGFloat insetSign(NSLayoutAttribute a) {
    switch (a) {
        case NSLayoutAttribute::left:
        case NSLayoutAttribute::leading:
        case NSLayoutAttribute::top:
            return 1;
        case NSLayoutAttribute::right:
        case NSLayoutAttribute::trailing:
        case NSLayoutAttribute::bottom:
            return -1;
        default:
            return 0;
    }
}

bool isSize(NSLayoutAttribute a) {
    return a == NSLayoutAttribute::width || a == NSLayoutAttribute::height;
}
// Chooses which coordinate of a point offset relatePoint uses: top, bottom and centerY take y,
// while left, right, leading, trailing and centerX take x.
bool isVertical(NSLayoutAttribute a) {
    return a == NSLayoutAttribute::top || a == NSLayoutAttribute::bottom || a == NSLayoutAttribute::centerY ||
           a == NSLayoutAttribute::height;
}
}  // namespace

// The first attribute is stored at once, so every chain has at least one.
ConstraintItem::ConstraintItem(UIView& view, NSLayoutAttribute attribute) : view_(&view) {
    attributes_.push_back(attribute);
}

ConstraintItem& ConstraintItem::with(NSLayoutAttribute attribute) {
    attributes_.push_back(attribute);
    return *this;
}

void ConstraintItem::build(NSLayoutAttribute attribute, NSLayoutRelation relation, const UIView* second,
                           NSLayoutAttribute secondAttribute, CGFloat constant) {
    // Constraints accumulate, so a second relation on the same chain adds to built_ and later
    // modifiers reach both.
    built_.push_back(LayoutConstraint::create(view_, attribute, relation, second, secondAttribute, constant));
}

ConstraintItem& ConstraintItem::relate(NSLayoutRelation relation, const LayoutAnchor& anchor) {
    if (!anchor.view) {
        qCWarning(logUi) << "constraint to an anchor of no view ignored";
        return *this;
    }
    // Every gathered attribute is tied to the one anchor attribute. For example,
    // left().right().equalTo(x->leftAnchor()) makes two constraints, both against x's left.
    for (NSLayoutAttribute a : attributes_) build(a, relation, anchor.view, anchor.attribute, 0);
    return *this;
}

ConstraintItem& ConstraintItem::relateView(NSLayoutRelation relation, const UIView* view) {
    if (!view) {
        qCWarning(logUi) << "constraint to no view ignored";
        return *this;
    }
    // Each attribute is matched to the same attribute of the other view.
    for (NSLayoutAttribute a : attributes_) build(a, relation, view, a, 0);
    return *this;
}

ConstraintItem& ConstraintItem::relateValue(NSLayoutRelation relation, CGFloat value) {
    for (NSLayoutAttribute a : attributes_) {
        // A size takes the number as a fixed value with no second view. A position is pinned to
        // the superview's same attribute with the number as constant, so equalTo(15) on top gives
        // top = superview.top + 15. The superview is looked up per attribute, so lacking one drops
        // only position attributes.
        if (isSize(a)) {
            build(a, relation, nullptr, NSLayoutAttribute::notAnAttribute, value);
        } else if (const UIView* superview = view_->superview()) {
            build(a, relation, superview, a, value);
        } else {
            qCWarning(logUi) << "constraint to the superview of a view without one ignored";
        }
    }
    return *this;
}

ConstraintItem& ConstraintItem::relateSize(NSLayoutRelation relation, CGSize size) {
    for (NSLayoutAttribute a : attributes_) {
        if (a == NSLayoutAttribute::width) {
            build(a, relation, nullptr, NSLayoutAttribute::notAnAttribute, size.width);
        } else if (a == NSLayoutAttribute::height) {
            build(a, relation, nullptr, NSLayoutAttribute::notAnAttribute, size.height);
        } else {
            qCWarning(logUi) << "a size given to a position attribute ignored";
        }
    }
    return *this;
}

ConstraintItem& ConstraintItem::relatePoint(NSLayoutRelation relation, CGPoint offset) {
    // Checked once before the loop, so without a superview nothing is built.
    const UIView* superview = view_->superview();
    if (!superview) {
        qCWarning(logUi) << "constraint to the superview of a view without one ignored";
        return *this;
    }
    for (NSLayoutAttribute a : attributes_) {
        if (isSize(a)) {
            qCWarning(logUi) << "a point given to a size attribute ignored";
            continue;
        }
        build(a, relation, superview, a, isVertical(a) ? offset.y : offset.x);
    }
    return *this;
}

ConstraintItem& ConstraintItem::offset(CGFloat amount) {
    // The same amount is added whatever the edge, so offset(-5) on bottom moves it up by 5.
    for (auto& c : built_) c->setConstant(c->constant() + amount);
    return *this;
}

ConstraintItem& ConstraintItem::inset(CGFloat amount) {
    // For example, left().right().equalTo(superview).inset(15) adds 15 to left and -15 to right;
    // width and centre constraints keep their constants.
    for (auto& c : built_) c->setConstant(c->constant() + insetSign(c->firstAttribute()) * amount);
    return *this;
}

ConstraintItem& ConstraintItem::insets(const UIEdgeInsets& e) {
    for (auto& c : built_) {
        // Top, left and leading add their inset; bottom, right and trailing subtract theirs; sizes
        // and centres are left unchanged.
        switch (c->firstAttribute()) {
            case NSLayoutAttribute::top:
                c->setConstant(c->constant() + e.top);
                break;
            case NSLayoutAttribute::bottom:
                c->setConstant(c->constant() - e.bottom);
                break;
            case NSLayoutAttribute::left:
            case NSLayoutAttribute::leading:
                c->setConstant(c->constant() + e.left);
                break;
            case NSLayoutAttribute::right:
            case NSLayoutAttribute::trailing:
                c->setConstant(c->constant() - e.right);
                break;
            default:
                break;
        }
    }
    return *this;
}

ConstraintItem& ConstraintItem::priority(UILayoutPriority p) {
    for (auto& c : built_) c->setPriority(p);
    return *this;
}

std::shared_ptr<LayoutConstraint> ConstraintItem::constraint() const {
    // Only the first is returned; constraints() gives them all.
    return built_.empty() ? nullptr : built_.front();
}
