#pragma once
#include "platform/geometry/CGRect.h"

#include <QtCore/QtGlobal>

#include <memory>
#include <vector>

class QPainter;
class QString;
class UIColor;
class UIView;

// Helpers every view gets: one carried object, clearing subviews, the
// arithmetic of a grid of equal cells, the window's root container and the
// fitted size of a view.
class UIViewExtension {
public:
    // One strong object per view, released with the view. Null: none.
    static std::shared_ptr<void> object(const UIView& view);
    static void setObject(UIView& view, std::shared_ptr<void> object);

    // Removes the last subview again and again until none is left.
    static void removeAllSubviews(UIView& view);

    // Grid of `perRow` cells a row. A row count of 0 gives no rows (0), row
    // -1 and column `index`, so a caller never divides by zero.
    static qint64 rowsForCount(qint64 count, qint64 perRow);
    static qint64 rowForIndex(qint64 index, qint64 perRow);
    static qint64 colForIndex(qint64 index, qint64 perRow);
    // The frame of cell `index` inside the view's bounds width, with gaps of
    // insetX between and beside the cells and insetY above each row. An empty
    // rectangle when perRow is 0.
    static CGRect rectForIndexOfSubView(const UIView& view, qint64 index, CGFloat height, qint64 perRow,
                                        CGFloat insetX, CGFloat insetY);
    // The frame the view needs for `count` cells: its own width and the rows'
    // height with their gaps, truncated to whole points.
    static CGRect rectForViewSubViewCount(const UIView& view, qint64 count, CGFloat subViewHeight,
                                          qint64 perRow, CGFloat insetY);

    // Whether the user looks at the view: in a window, neither it nor a
    // superview hidden or transparent, and more than half its width inside
    // the window (a pager keeps its other pages beside the screen).
    static bool isOnScreen(const UIView& view);

    // The key window's root container, where popups, toasts and the HUD go;
    // null without a key window or root container. It lies below presented
    // screens.
    static std::shared_ptr<UIView> layoutContainerView();

    // Gives the view these bounds, lays it out and answers the smallest size
    // it fits at that width.
    static CGSize getFittingCompressedSizeWithBounds(UIView& view, const CGRect& bounds);

    // Appends the view and its subtree, one line each: "--" per level, then
    // "[%2d] <class name>". The name is the registered type name, else the
    // C++ class name.
    static void dumpView(const UIView& view, int indent, QString& into);

    // Fills `rect` with a top-to-bottom linear gradient through `colors`,
    // evenly spaced, each taken in its RGBA form (a grey too); the painter's
    // state is kept. `options` is accepted for callers that pass drawing
    // options; the fill is clipped to the rectangle, so nothing lies beyond
    // the gradient's ends.
    static void _drawGradientColor(QPainter& context, const CGRect& rect, unsigned options,
                                   const std::vector<UIColor>& colors);
};
