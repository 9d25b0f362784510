/*
 * Shows popup menus by laying the caller's views in a row, sizing the menu from their widths plus
 * a tail, placing it against a point or an anchor view, and handing it to a new full-screen tap
 * catcher. Each show wires a tap on the catcher to dismiss, which removes the catcher through the
 * menu's weak link. The dark variant adds its backdrop after attaching and inserts it at index 0,
 * so it lies beneath the items and the tail.
 */
#include "widgets/HorizMenu.h"

#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/UIViewExtension.h"
#include "widgets/UIViewFrame.h"

#include <cmath>

std::shared_ptr<HorizMenu> HorizMenu::create(const CGRect& frame) {
    return std::shared_ptr<HorizMenu>(new HorizMenu(frame));
}

std::shared_ptr<HorizMenu> HorizMenu::showAtPoint(CGPoint point, CGFloat height, const Views& views) {
    auto menu = create(CGRect(0, 0, 0, height));
    CGFloat x = darkPadding;
    for (const auto& view : views) {
        // Null entries are skipped and take no room.
        if (!view) continue;
        UIViewFrame::setX(*view, x);
        UIViewFrame::setCenterY(*view, height / 2);
        menu->addSubview(view);
        // Two 40-pt views land at x 10 and 50; x ends at 90, and the menu becomes 100 wide.
        x += UIViewFrame::width(*view);
    }
    auto tail = UIImageView::create(CGRect(x, 0, tailWidth, height));
    tail->setImage(PictureOrPlaceholder::named(QStringLiteral("right_arrow"), CGSize(tailWidth, height)));
    menu->addSubview(tail);

    // The dark part ends at the point; the tail lies to its right.
    UIViewFrame::setWidth(*menu, x + tailWidth);
    // With x 90 and point.x 300 the menu starts at 210, so the dark part ends at 300 and the tail
    // spans 300 to 310.
    UIViewFrame::setX(*menu, point.x - x);
    UIViewFrame::setCenterY(*menu, point.y);
    menu->attachToNewCatcher(UIViewExtension::layoutContainerView().get(), UIScreen::mainScreen().bounds());

    // Only x wide: it covers the padding and the items, not the tail.
    auto backdrop = UIImageView::create(CGRect(0, 0, x, height));
    backdrop->layer()->setCornerRadius(backdropCornerRadius);
    backdrop->setClipsToBounds(true);
    backdrop->setBackgroundColor(palette::text());
    menu->insertSubview(backdrop, 0);
    return menu;
}

std::shared_ptr<HorizMenu> HorizMenu::showAtPointInView(const UIView& anchor, CGFloat height,
                                                        const Views& views) {
    auto menu = create(CGRect(0, 0, 0, height));
    // total leaves out the tail, so the items end at the anchor's left edge and the empty 10-pt
    // tail lies over the anchor.
    const CGFloat total = menu->layPlainItems(views);

    const auto container = UIViewExtension::layoutContainerView();
    CGPoint anchorPoint(UIViewFrame::x(anchor), UIViewFrame::centerY(anchor));
    // The anchor's origin is in its superview's coordinates; an anchor with no superview is used
    // as it is.
    if (const UIView* parent = anchor.superview())
        anchorPoint = parent->convertPointToView(anchorPoint, container.get());

    UIViewFrame::setX(*menu, anchorPoint.x - total);
    UIViewFrame::setCenterY(*menu, anchorPoint.y);
    menu->attachToNewCatcher(container.get(), UIScreen::mainScreen().bounds());
    return menu;
}

void HorizMenu::showInView(UIView& host, CGPoint point, const Views& views) {
    layPlainItems(views);
    // The width comes from layPlainItems and the height from this menu's own frame. For 130 x 40
    // at point (100.5, 200) the frame starts at x 36 (35.5 rounded), y 160.
    const CGSize size = bounds().size;
    // Whole points, halves away from zero, so the items sit on the pixel grid.
    setFrame(CGRect(std::round(point.x - size.width / 2), std::round(point.y - size.height), size.width,
                    size.height));
    // Here the catcher covers only the host's bounds.
    attachToNewCatcher(&host, host.bounds());
}

CGFloat HorizMenu::layPlainItems(const Views& views) {
    const CGFloat height = bounds().size.height;
    CGFloat x = 0;
    for (const auto& view : views) {
        if (!view) continue;
        UIViewFrame::setOrigin(*view, CGPoint(x, 0));
        addSubview(view);
        x += UIViewFrame::width(*view);
    }
    // An image view with no image, used only as empty room.
    addSubview(UIImageView::create(CGRect(x, 0, tailWidth, height)));
    UIViewFrame::setWidth(*this, x + tailWidth);
    return x;
}

void HorizMenu::attachToNewCatcher(UIView* parent, const CGRect& frame) {
    auto catcher = UIView::create(frame);
    auto tap = UITapGestureRecognizer::create();
    // The catcher owns the tap and holds the menu, so a strong capture would keep the menu alive
    // through its own catcher.
    std::weak_ptr<HorizMenu> weakMenu = std::static_pointer_cast<HorizMenu>(shared_from_this());
    tap->addAction([weakMenu](UIGestureRecognizer&) {
        if (auto menu = weakMenu.lock()) menu->tapView();
    });
    catcher->addGestureRecognizer(tap);
    catcher->addSubview(sharedView());
    if (parent) parent->addSubview(catcher);
    containerView_ = catcher;
}

void HorizMenu::dismiss() {
    // Once the catcher is gone this does nothing.
    if (auto catcher = containerView_.lock()) catcher->removeFromSuperview();
}

void HorizMenu::tapView() {
    dismiss();
}
