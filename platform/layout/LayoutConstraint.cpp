/*
 * Creates, activates and describes single constraints. Each end is held through the LayoutItemRef
 * that ensureLayoutState gives its view. Activation adds the shared constraint to its first view's
 * constraint list, or removes it, and installs the layout engine. Any change to the constant,
 * priority or activation of an active constraint marks the superviews, or a root itself, for
 * layout. description and its helpers build log text that names each view and its ancestors up to
 * the first one with a view controller.
 */
#include "platform/layout/LayoutConstraint.h"

#include "platform/layout/LayoutEngine.h"
#include "platform/layout/ViewLayout.h"
#include "platform/ui/UIView.h"

#include <QtCore/QStringList>

#include <cxxabi.h>
#include <algorithm>
#include <cstdlib>
#include <typeinfo>

namespace {
const char* attributeName(NSLayoutAttribute a) {
    switch (a) {
        case NSLayoutAttribute::left:
            return "left";
        case NSLayoutAttribute::right:
            return "right";
        case NSLayoutAttribute::top:
            return "top";
        case NSLayoutAttribute::bottom:
            return "bottom";
        case NSLayoutAttribute::leading:
            return "leading";
        case NSLayoutAttribute::trailing:
            return "trailing";
        case NSLayoutAttribute::width:
            return "width";
        case NSLayoutAttribute::height:
            return "height";
        case NSLayoutAttribute::centerX:
            return "centerX";
        case NSLayoutAttribute::centerY:
            return "centerY";
        case NSLayoutAttribute::notAnAttribute:
            break;
    }
    // Reached for notAnAttribute and for any value outside the cases above.
    return "-";
}

QString constraintClassName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // A failed demangle (nonzero status or null result) falls back to the raw mangled name;
    // std::free accepts the null that is then returned.
    const QString name = QString::fromUtf8(status == 0 && demangled ? demangled : type.name());
    std::free(demangled);
    return name;
}

// The view and where it hangs, up to its screen's controller: a broken
// constraint's warning then says which screen to look at.
QString viewName(const UIView* v) {
    if (!v) return QStringLiteral("(gone)");
    QString name = v->accessibilityLabel();
    if (name.isEmpty())
        name = QStringLiteral("%1@%2").arg(constraintClassName(typeid(*v))).arg(quintptr(v), 0, 16);
    QStringList path;
    // At most eight ancestors are listed. The walk ends at the first ancestor that has a view
    // controller, which is named by the controller's class instead of the view's.
    for (const UIView* up = v->superview(); up && path.size() < 8; up = up->superview()) {
        if (auto controller = up->viewController()) {
            path << constraintClassName(typeid(*controller));
            break;
        }
        path << constraintClassName(typeid(*up));
    }
    if (!v->superview()) path << QStringLiteral("(no superview)");
    return name + QStringLiteral(" in ") + path.join(QStringLiteral(" < "));
}
}  // namespace

std::shared_ptr<LayoutConstraint> LayoutConstraint::create(const UIView* first,
                                                           NSLayoutAttribute firstAttribute,
                                                           NSLayoutRelation relation, const UIView* second,
                                                           NSLayoutAttribute secondAttribute,
                                                           CGFloat constant, UILayoutPriority priority) {
    std::shared_ptr<LayoutConstraint> c(new LayoutConstraint());
    if (first) c->first_ = const_cast<UIView*>(first)->ensureLayoutState().item;
    // A second view passed with notAnAttribute is dropped, so second_ stays null and the
    // right-hand side is the constant alone.
    if (second && secondAttribute != NSLayoutAttribute::notAnAttribute) {
        c->second_ = const_cast<UIView*>(second)->ensureLayoutState().item;
        c->secondAttribute_ = secondAttribute;
    }
    c->firstAttribute_ = firstAttribute;
    c->relation_ = relation;
    c->constant_ = constant;
    // Goes through the clamp; active_ is still false here, so no layout is requested.
    c->setPriority(priority);
    return c;
}

UIView* LayoutConstraint::firstItem() const {
    return first_ ? first_->view : nullptr;
}
UIView* LayoutConstraint::secondItem() const {
    return second_ ? second_->view : nullptr;
}

void LayoutConstraint::setConstant(CGFloat constant) {
    if (constant == constant_) return;
    constant_ = constant;
    if (active_) needsLayout();
}

void LayoutConstraint::setPriority(UILayoutPriority priority) {
    // For example, 0 becomes 1 and anything above UILayoutPriorityRequired becomes required, so
    // isRequired holds only at that top value.
    priority = std::clamp(priority, UILayoutPriority(1), UILayoutPriorityRequired);
    if (priority == priority_) return;
    priority_ = priority;
    if (active_) needsLayout();
}

void LayoutConstraint::setActive(bool active) {
    UIView* view = firstItem();
    if (!view || active == active_) return;
    // The view's list may hold the only reference: keep this alive until done.
    const auto self = shared_from_this();
    auto& list = view->ensureLayoutState().constraints;
    if (active) {
        // Activating any constraint hooks the engine into UIView's fitting path; install acts only
        // the first time.
        LayoutEngine::install();
        list.push_back(self);
    } else {
        // Found by pointer identity; if the list no longer holds it, only the flag changes.
        auto it = std::find(list.begin(), list.end(), self);
        if (it != list.end()) list.erase(it);
    }
    active_ = active;
    needsLayout();
}

void LayoutConstraint::needsLayout() const {
    // The layout pass that places the items: their superviews' (or the view's
    // own, for a root).
    for (UIView* v : {firstItem(), secondItem()}) {
        if (!v) continue;
        UIView* owner = v->superview() ? v->superview() : v;
        owner->setNeedsLayout();
    }
}

QString LayoutConstraint::description() const {
    const char* rel = relation_ == NSLayoutRelation::equal
                          ? "=="
                          : (relation_ == NSLayoutRelation::lessThanOrEqual ? "<=" : ">=");
    // viewName includes the ancestor path, so the text reads like "name in Parent < Controller.top
    // == ...", and the priority prints as a plain number.
    QString s = QStringLiteral("%1.%2 %3 ").arg(viewName(firstItem()), attributeName(firstAttribute_), rel);
    if (second_) {
        s += QStringLiteral("%1.%2 + %3")
                 .arg(viewName(secondItem()), attributeName(secondAttribute_))
                 .arg(constant_);
    } else {
        s += QString::number(constant_);
    }
    return s + QStringLiteral(" @%1").arg(double(priority_));
}
