#pragma once

#include "platform/geometry/CGSize.h"

class UIResponder;
class UIView;

// Constraint layout of view trees.
//
// A view's system is the view itself (its size given, or at a fitting width),
// its subviews that use constraints, theirs in turn, and, as fixed boxes,
// the subviews that do not. Each question is solved afresh from the current
// constraints, intrinsic sizes and frames: nothing goes stale when a
// constant, a text or a frame changes.
//
// Intrinsic sizes: a view that uses constraints and has an intrinsic size
// keeps it with its hugging (growing) and compression resistance (shrinking)
// priorities; at equal priority a view's content wins over other constraints.
// A multi-line label without a preferred wrapping width wraps at the width
// the constraints give it.
//
// A required constraint that cannot hold with those added before it is
// broken (left out) and logged; the layout goes on.
class LayoutEngine {
public:
    // Plugs the engine into UIView's fitting entry point. Done by the first
    // constraint installed; harmless to repeat.
    static void install();

    // The constraint part of UIView::layoutSubviews: places the subviews that
    // use constraints (unrounded frames).
    static void layoutSubviews(UIView& view);

    // The compressed fitting size at a width: the width required, the height
    // pulled toward 0 at fitting priority (50). `handled` is false (and the
    // size meaningless) when nothing in the view's system uses constraints.
    static CGSize fittingSize(const UIView& view, CGFloat width, bool* handled);

    // The controllers' part of the constraint pass: called for a view that is
    // a controller's root view, after its own updateConstraints, so the
    // controller can run its updateViewConstraints.
    using ControllerHook = void (*)(UIResponder& controller);
    static void setControllerHook(ControllerHook hook);
    static ControllerHook controllerHook();

    // Required constraints broken since start (conflicts are bugs: tests check).
    static int brokenConstraintCount();
};
