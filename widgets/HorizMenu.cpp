#include "widgets/HorizMenu.h"

#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIWindow.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"

#include <cmath>

std::shared_ptr<HorizMenu> HorizMenu::create(const CGRect& frame) {
    return std::shared_ptr<HorizMenu>(new HorizMenu(frame));
}

std::shared_ptr<HorizMenu> HorizMenu::showAtPoint(CGPoint point, CGFloat height, const Views& views) {
    auto menu = create(CGRect(0, 0, 0, height));
    CGFloat x = darkPadding;
    for (const auto& view : views) {
        if (!view) continue;
        const CGRect f = view->frame();
        view->setFrame(CGRect(x, height / 2 - f.size.height / 2, f.size.width, f.size.height));
        menu->addSubview(view);
        x += f.size.width;
    }
    auto tail = UIImageView::create(CGRect(x, 0, tailWidth, height));
    tail->setImage(PictureOrPlaceholder::named(QStringLiteral("right_arrow"), CGSize(tailWidth, height)));
    menu->addSubview(tail);

    // The dark part ends at the point; the tail lies to its right.
    menu->setFrame(CGRect(point.x - x, point.y - height / 2, x + tailWidth, height));
    menu->attachToNewCatcher(UIWindow::keyLayoutContainerView(), UIScreen::mainScreen().bounds());

    auto backdrop = UIImageView::create(CGRect(0, 0, x, height));
    backdrop->layer()->setCornerRadius(backdropCornerRadius);
    backdrop->setClipsToBounds(true);
    backdrop->setBackgroundColor(palette::grey51());
    menu->insertSubview(backdrop, 0);
    return menu;
}

std::shared_ptr<HorizMenu> HorizMenu::showAtPointInView(const UIView& anchor, CGFloat height, const Views& views) {
    auto menu = create(CGRect(0, 0, 0, height));
    const CGFloat total = menu->layPlainItems(views);

    UIView* container = UIWindow::keyLayoutContainerView();
    const CGRect f = anchor.frame();
    CGPoint anchorPoint(f.origin.x, f.origin.y + f.size.height / 2);
    if (const UIView* parent = anchor.superview()) anchorPoint = parent->convertPointToView(anchorPoint, container);

    const CGFloat width = menu->bounds().size.width;
    menu->setFrame(CGRect(anchorPoint.x - total, anchorPoint.y - height / 2, width, height));
    menu->attachToNewCatcher(container, UIScreen::mainScreen().bounds());
    return menu;
}

void HorizMenu::showInView(UIView& host, CGPoint point, const Views& views) {
    layPlainItems(views);
    const CGSize size = bounds().size;
    // Whole points, halves away from zero, so the items sit on the pixel grid.
    setFrame(CGRect(std::round(point.x - size.width / 2), std::round(point.y - size.height), size.width, size.height));
    attachToNewCatcher(&host, host.bounds());
}

CGFloat HorizMenu::layPlainItems(const Views& views) {
    const CGFloat height = bounds().size.height;
    CGFloat x = 0;
    for (const auto& view : views) {
        if (!view) continue;
        const CGRect f = view->frame();
        view->setFrame(CGRect(x, 0, f.size.width, f.size.height));
        addSubview(view);
        x += f.size.width;
    }
    addSubview(UIImageView::create(CGRect(x, 0, tailWidth, height)));
    const CGRect f = frame();
    setFrame(CGRect(f.origin.x, f.origin.y, x + tailWidth, height));
    return x;
}

void HorizMenu::attachToNewCatcher(UIView* parent, const CGRect& frame) {
    auto catcher = UIView::create(frame);
    auto tap = UITapGestureRecognizer::create();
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
    if (auto catcher = containerView_.lock()) catcher->removeFromSuperview();
}

void HorizMenu::tapView() { dismiss(); }
