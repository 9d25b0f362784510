#pragma once

#include "platform/layout/ConstraintItem.h"

#include <deque>

// What a view's makeConstraints / updateConstraintsWith / remakeConstraints
// hand to the builder function: each attribute call starts a chain
// (ConstraintItem). The chains' constraints are installed with the view when
// the function returns. Composite starters: edges() (top, left, bottom,
// right), size() (width, height), center() (centre x and y).
class ConstraintMaker {
public:
    explicit ConstraintMaker(UIView& view) : view_(view) {}
    ConstraintMaker(const ConstraintMaker&) = delete;
    ConstraintMaker& operator=(const ConstraintMaker&) = delete;

    ConstraintItem& left() { return start({NSLayoutAttribute::left}); }
    ConstraintItem& right() { return start({NSLayoutAttribute::right}); }
    ConstraintItem& top() { return start({NSLayoutAttribute::top}); }
    ConstraintItem& bottom() { return start({NSLayoutAttribute::bottom}); }
    ConstraintItem& leading() { return start({NSLayoutAttribute::leading}); }
    ConstraintItem& trailing() { return start({NSLayoutAttribute::trailing}); }
    ConstraintItem& width() { return start({NSLayoutAttribute::width}); }
    ConstraintItem& height() { return start({NSLayoutAttribute::height}); }
    ConstraintItem& centerX() { return start({NSLayoutAttribute::centerX}); }
    ConstraintItem& centerY() { return start({NSLayoutAttribute::centerY}); }
    ConstraintItem& edges();
    ConstraintItem& size();
    ConstraintItem& center();

    UIView& view() const { return view_; }
    // Every constraint built so far, in order.
    std::vector<std::shared_ptr<LayoutConstraint>> constraints() const;

private:
    ConstraintItem& start(std::initializer_list<NSLayoutAttribute> attributes);

    UIView& view_;
    std::deque<ConstraintItem> items_;  // stable references for the chains
};
