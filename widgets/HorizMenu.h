#pragma once
#include "platform/ui/UIView.h"

#include <memory>
#include <vector>

// A small bar of the caller's buttons that pops up beside an anchor and
// closes on a tap anywhere outside its buttons. Every show makes a new menu
// with its own full-screen tap catcher (`containerView`), so a second menu
// lies on top of the first and an outside tap closes only the top one. A tap
// on a button of the menu does not close it: the button's action calls
// dismiss.
//
// The catcher holds the menu; the menu knows its catcher weakly, so a menu
// that is shown nowhere (no layout container) is simply returned and freed
// with the caller's reference.
class HorizMenu : public UIView {
public:
    using Views = std::vector<std::shared_ptr<UIView>>;

    static std::shared_ptr<HorizMenu> create(const CGRect& frame = CGRect());

    // The dark menu: its dark part ends at `point` (layout container
    // coordinates) and a 10-pt tail points right from there.
    static std::shared_ptr<HorizMenu> showAtPoint(CGPoint point, CGFloat height, const Views& views);
    // A plain menu ending at the anchor view's left edge, centred on it
    // vertically.
    static std::shared_ptr<HorizMenu> showAtPointInView(const UIView& anchor, CGFloat height,
                                                        const Views& views);
    // A plain menu of this menu's height, centred above `point` inside `host`.
    void showInView(UIView& host, CGPoint point, const Views& views);

    // Remove the catcher, and with it the menu, from the screen.
    void dismiss();
    void tapView();

    std::shared_ptr<UIView> containerView() const { return containerView_.lock(); }

    // The room right of the items: the tail of the dark menu, empty space in
    // the plain ones.
    static constexpr CGFloat tailWidth = 10;
    static constexpr CGFloat darkPadding = 10;
    static constexpr CGFloat backdropCornerRadius = 5;

protected:
    explicit HorizMenu(const CGRect& frame) : UIView(frame) {}

private:
    // Lays the views from x 0 at y 0, then the empty tail; the width follows.
    CGFloat layPlainItems(const Views& views);
    // A new catcher of `frame` in `parent` (may be null) holding this menu.
    void attachToNewCatcher(UIView* parent, const CGRect& frame);

    std::weak_ptr<UIView> containerView_;
};
