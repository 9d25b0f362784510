#pragma once

#include "platform/geometry/CGPoint.h"
#include "platform/geometry/CGSize.h"
#include "platform/geometry/UIEdgeInsets.h"
#include "platform/layout/LayoutTypes.h"

#include <memory>
#include <type_traits>
#include <vector>

class LayoutConstraint;

// One chain of the builder: the attributes named so far, then a relation to a
// target, then modifiers. Each call returns the chain:
//   m.left().right().equalTo(superview).inset(15);
//   m.top().equalTo(title->bottomAnchor()).offset(7).priorityHigh();
//   m.bottom().lessOrEqual(state->topAnchor()).offset(-5);
//
// Targets: an anchor; a view (the same attribute of it); a number (a size for
// width and height, else an offset from the same attribute of the superview);
// a size (for size()); a point offset (for center()). offset() adds to every
// constant; inset() moves the edges inwards (left, leading, top +, right,
// trailing, bottom -) and insets() does so per edge.
class ConstraintItem {
public:
    ConstraintItem(UIView& view, NSLayoutAttribute attribute);

    // More attributes for the same relation.
    ConstraintItem& left() { return with(NSLayoutAttribute::left); }
    ConstraintItem& right() { return with(NSLayoutAttribute::right); }
    ConstraintItem& top() { return with(NSLayoutAttribute::top); }
    ConstraintItem& bottom() { return with(NSLayoutAttribute::bottom); }
    ConstraintItem& leading() { return with(NSLayoutAttribute::leading); }
    ConstraintItem& trailing() { return with(NSLayoutAttribute::trailing); }
    ConstraintItem& width() { return with(NSLayoutAttribute::width); }
    ConstraintItem& height() { return with(NSLayoutAttribute::height); }
    ConstraintItem& centerX() { return with(NSLayoutAttribute::centerX); }
    ConstraintItem& centerY() { return with(NSLayoutAttribute::centerY); }

    ConstraintItem& equalTo(const LayoutAnchor& anchor) { return relate(NSLayoutRelation::equal, anchor); }
    ConstraintItem& equalTo(const UIView* view) { return relateView(NSLayoutRelation::equal, view); }
    ConstraintItem& equalTo(double value) { return relateValue(NSLayoutRelation::equal, value); }
    ConstraintItem& equalTo(int value) { return relateValue(NSLayoutRelation::equal, value); }
    ConstraintItem& equalTo(CGSize size) { return relateSize(NSLayoutRelation::equal, size); }
    ConstraintItem& equalTo(CGPoint offset) { return relatePoint(NSLayoutRelation::equal, offset); }
    template <class V, class = std::enable_if_t<std::is_base_of_v<UIView, V>>>
    ConstraintItem& equalTo(const std::shared_ptr<V>& view) {
        return relateView(NSLayoutRelation::equal, view.get());
    }

    ConstraintItem& lessOrEqual(const LayoutAnchor& anchor) {
        return relate(NSLayoutRelation::lessThanOrEqual, anchor);
    }
    ConstraintItem& lessOrEqual(const UIView* view) {
        return relateView(NSLayoutRelation::lessThanOrEqual, view);
    }
    ConstraintItem& lessOrEqual(double value) {
        return relateValue(NSLayoutRelation::lessThanOrEqual, value);
    }
    ConstraintItem& lessOrEqual(int value) { return relateValue(NSLayoutRelation::lessThanOrEqual, value); }
    ConstraintItem& lessOrEqual(CGSize size) { return relateSize(NSLayoutRelation::lessThanOrEqual, size); }
    template <class V, class = std::enable_if_t<std::is_base_of_v<UIView, V>>>
    ConstraintItem& lessOrEqual(const std::shared_ptr<V>& view) {
        return relateView(NSLayoutRelation::lessThanOrEqual, view.get());
    }

    ConstraintItem& greaterOrEqual(const LayoutAnchor& anchor) {
        return relate(NSLayoutRelation::greaterThanOrEqual, anchor);
    }
    ConstraintItem& greaterOrEqual(const UIView* view) {
        return relateView(NSLayoutRelation::greaterThanOrEqual, view);
    }
    ConstraintItem& greaterOrEqual(double value) {
        return relateValue(NSLayoutRelation::greaterThanOrEqual, value);
    }
    ConstraintItem& greaterOrEqual(int value) {
        return relateValue(NSLayoutRelation::greaterThanOrEqual, value);
    }
    ConstraintItem& greaterOrEqual(CGSize size) {
        return relateSize(NSLayoutRelation::greaterThanOrEqual, size);
    }
    template <class V, class = std::enable_if_t<std::is_base_of_v<UIView, V>>>
    ConstraintItem& greaterOrEqual(const std::shared_ptr<V>& view) {
        return relateView(NSLayoutRelation::greaterThanOrEqual, view.get());
    }

    ConstraintItem& offset(CGFloat amount);
    ConstraintItem& inset(CGFloat amount);
    ConstraintItem& insets(const UIEdgeInsets& insets);

    ConstraintItem& priority(UILayoutPriority priority);
    ConstraintItem& priorityRequired() { return priority(UILayoutPriorityRequired); }
    ConstraintItem& priorityHigh() { return priority(UILayoutPriorityDefaultHigh); }
    ConstraintItem& priorityLow() { return priority(UILayoutPriorityDefaultLow); }

    // The constraint built (the first, when the chain names several
    // attributes), kept to change its constant later; null before a relation.
    std::shared_ptr<LayoutConstraint> constraint() const;
    const std::vector<std::shared_ptr<LayoutConstraint>>& constraints() const { return built_; }

private:
    ConstraintItem& with(NSLayoutAttribute attribute);
    ConstraintItem& relate(NSLayoutRelation relation, const LayoutAnchor& anchor);
    ConstraintItem& relateView(NSLayoutRelation relation, const UIView* view);
    ConstraintItem& relateValue(NSLayoutRelation relation, CGFloat value);
    ConstraintItem& relateSize(NSLayoutRelation relation, CGSize size);
    ConstraintItem& relatePoint(NSLayoutRelation relation, CGPoint offset);
    void build(NSLayoutAttribute attribute, NSLayoutRelation relation, const UIView* second,
               NSLayoutAttribute secondAttribute, CGFloat constant);

    UIView* view_;
    std::vector<NSLayoutAttribute> attributes_;
    std::vector<std::shared_ptr<LayoutConstraint>> built_;
};
