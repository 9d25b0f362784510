/*
 * Turns starter calls into constraint chains for one view. Each call appends a ConstraintItem for
 * the first attribute to a deque and adds any further attributes through the item's own calls. It
 * then returns a reference that the caller keeps chaining on, and constraints() later gathers
 * every chain's output in start order.
 */
#include "platform/layout/ConstraintMaker.h"

ConstraintItem& ConstraintMaker::start(std::initializer_list<NSLayoutAttribute> attributes) {
    // The list must hold at least one attribute, because the first is read without a check.
    auto it = attributes.begin();
    ConstraintItem& item = items_.emplace_back(view_, *it);
    // Only the eight cases below can follow the first attribute; leading, trailing or anything
    // else in a later position is skipped, and the composite starters never pass those.
    for (++it; it != attributes.end(); ++it) {
        switch (*it) {
            case NSLayoutAttribute::left:
                item.left();
                break;
            case NSLayoutAttribute::right:
                item.right();
                break;
            case NSLayoutAttribute::top:
                item.top();
                break;
            case NSLayoutAttribute::bottom:
                item.bottom();
                break;
            case NSLayoutAttribute::width:
                item.width();
                break;
            case NSLayoutAttribute::height:
                item.height();
                break;
            case NSLayoutAttribute::centerX:
                item.centerX();
                break;
            case NSLayoutAttribute::centerY:
                item.centerY();
                break;
            default:
                break;
        }
    }
    return item;
}

ConstraintItem& ConstraintMaker::edges() {
    return start({NSLayoutAttribute::top, NSLayoutAttribute::left, NSLayoutAttribute::bottom,
                  NSLayoutAttribute::right});
}

ConstraintItem& ConstraintMaker::size() {
    return start({NSLayoutAttribute::width, NSLayoutAttribute::height});
}

ConstraintItem& ConstraintMaker::center() {
    return start({NSLayoutAttribute::centerX, NSLayoutAttribute::centerY});
}

std::vector<std::shared_ptr<LayoutConstraint>> ConstraintMaker::constraints() const {
    std::vector<std::shared_ptr<LayoutConstraint>> all;
    // Items are visited in the order they were started, so a chain's constraints stay together.
    for (const ConstraintItem& item : items_) {
        all.insert(all.end(), item.constraints().begin(), item.constraints().end());
    }
    return all;
}
