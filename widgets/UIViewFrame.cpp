/*
 * Reads and writes single frame values of a view: its edges, size, origin and centre. Each setter
 * that works on the frame reads the frame, changes one field through changeViewFrame and writes it
 * back with one setFrame call. The centre setters go through the view's centre instead.
 */
#include "widgets/UIViewFrame.h"

#include "platform/ui/UIView.h"

namespace {
template <class F>
void changeViewFrame(UIView& view, F&& change) {
    CGRect frame = view.frame();
    change(frame);
    view.setFrame(frame);
}
}  // namespace

CGFloat UIViewFrame::x(const UIView& view) {
    return view.frame().origin.x;
}
void UIViewFrame::setX(UIView& view, CGFloat x) {
    changeViewFrame(view, [x](CGRect& f) { f.origin.x = x; });
}
CGFloat UIViewFrame::y(const UIView& view) {
    return view.frame().origin.y;
}
void UIViewFrame::setY(UIView& view, CGFloat y) {
    changeViewFrame(view, [y](CGRect& f) { f.origin.y = y; });
}
CGFloat UIViewFrame::width(const UIView& view) {
    return view.frame().size.width;
}
void UIViewFrame::setWidth(UIView& view, CGFloat width) {
    changeViewFrame(view, [width](CGRect& f) { f.size.width = width; });
}
CGFloat UIViewFrame::height(const UIView& view) {
    return view.frame().size.height;
}
void UIViewFrame::setHeight(UIView& view, CGFloat height) {
    changeViewFrame(view, [height](CGRect& f) { f.size.height = height; });
}
CGSize UIViewFrame::size(const UIView& view) {
    return view.frame().size;
}
void UIViewFrame::setSize(UIView& view, CGSize size) {
    changeViewFrame(view, [size](CGRect& f) { f.size = size; });
}
CGPoint UIViewFrame::origin(const UIView& view) {
    return view.frame().origin;
}
void UIViewFrame::setOrigin(UIView& view, CGPoint origin) {
    changeViewFrame(view, [origin](CGRect& f) { f.origin = origin; });
}
CGFloat UIViewFrame::centerX(const UIView& view) {
    return view.center().x;
}
void UIViewFrame::setCenterX(UIView& view, CGFloat centerX) {
    // The centre moves the frame's origin but keeps its size; the other coordinate is read back
    // and stays as it was.
    view.setCenter(CGPoint(centerX, view.center().y));
}
CGFloat UIViewFrame::centerY(const UIView& view) {
    return view.center().y;
}
void UIViewFrame::setCenterY(UIView& view, CGFloat centerY) {
    view.setCenter(CGPoint(view.center().x, centerY));
}
CGFloat UIViewFrame::right(const UIView& view) {
    const CGRect f = view.frame();
    return f.origin.x + f.size.width;
}
void UIViewFrame::setRight(UIView& view, CGFloat right) {
    // Example: x 10 and width 100, then setRight(300), gives x 200.
    changeViewFrame(view, [right](CGRect& f) { f.origin.x = right - f.size.width; });
}
CGFloat UIViewFrame::bottom(const UIView& view) {
    const CGRect f = view.frame();
    return f.origin.y + f.size.height;
}
void UIViewFrame::setBottom(UIView& view, CGFloat bottom) {
    // Example: y 20 and height 40, then setBottom(100), gives y 60.
    changeViewFrame(view, [bottom](CGRect& f) { f.origin.y = bottom - f.size.height; });
}
