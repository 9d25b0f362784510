#pragma once

#include "platform/geometry/CGFloat.h"
#include "platform/layout/LayoutTypes.h"

#include <QtCore/QString>

#include <memory>

struct LayoutItemRef;

// One linear relation between two view attributes, or an attribute and a
// constant:  first.attribute  REL  second.attribute + constant  (multiplier 1).
// Without a second view the right-hand side is the constant alone (sizes).
//
// An active constraint is installed with its first view (UIView::constraints)
// and laid out by the system of the nearest view that lays out both items.
// The views are referenced weakly: a constraint whose view is gone is ignored.
// Changing the constant or priority asks the affected views for a new layout.
class LayoutConstraint : public std::enable_shared_from_this<LayoutConstraint> {
public:
    static std::shared_ptr<LayoutConstraint> create(const UIView* first, NSLayoutAttribute firstAttribute,
                                                    NSLayoutRelation relation, const UIView* second,
                                                    NSLayoutAttribute secondAttribute, CGFloat constant,
                                                    UILayoutPriority priority = UILayoutPriorityRequired);

    UIView* firstItem() const;
    NSLayoutAttribute firstAttribute() const { return firstAttribute_; }
    NSLayoutRelation relation() const { return relation_; }
    UIView* secondItem() const;  // null for a constant
    NSLayoutAttribute secondAttribute() const { return secondAttribute_; }

    CGFloat constant() const { return constant_; }
    void setConstant(CGFloat constant);
    UILayoutPriority priority() const { return priority_; }
    // Clamped to 1...1000.
    void setPriority(UILayoutPriority priority);
    bool isRequired() const { return priority_ >= UILayoutPriorityRequired; }

    bool isActive() const { return active_; }
    // Installs with (or removes from) the first view. No effect once the first
    // view is gone.
    void setActive(bool active);

    // "label.top == title.bottom + 7 @750": for logs of broken constraints.
    QString description() const;

private:
    LayoutConstraint() = default;
    void needsLayout() const;

    std::shared_ptr<LayoutItemRef> first_;
    std::shared_ptr<LayoutItemRef> second_;
    NSLayoutAttribute firstAttribute_ = NSLayoutAttribute::notAnAttribute;
    NSLayoutAttribute secondAttribute_ = NSLayoutAttribute::notAnAttribute;
    NSLayoutRelation relation_ = NSLayoutRelation::equal;
    CGFloat constant_ = 0;
    UILayoutPriority priority_ = UILayoutPriorityRequired;
    bool active_ = false;
};
