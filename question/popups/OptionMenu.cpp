/*
 * Builds the option menu shown beside a question or main-answer header, or, on the first call for
 * a given key, a one-time guide picture instead. showGuideOnce checks and marks a persistent key,
 * then shows the picture in an alert. show builds one or two OptionMenuButton items, each running
 * its Action on touch-up. It anchors them at the left middle of the anchor rect, converted to the
 * layout container's coordinates. itemPressed is meant to run from an item's action and closes the
 * menu half a second later.
 */
#include "question/popups/OptionMenu.h"

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "question/popups/OptionMenuButton.h"
#include "widgets/FDAlertView.h"
#include "widgets/HorizMenu.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/PressAnimation.h"
#include "widgets/UIViewExtension.h"

namespace {

// One guide per device and key, shown in place of the first menu.
bool showGuideOnce(const QString& key, const QString& picture) {
    auto cache = KeyValueCache::shared();
    // Any stored value counts as seen, not only true. With no cache at all, the guide is skipped
    // and the menu shows every time.
    if (!cache || !cache->get(key).isNull()) return false;
    // The key is marked before the alert appears, so the next call returns false however this
    // alert ends.
    cache->set(key, true, KeyValueCache::never);
    const CGSize screen = UIScreen::mainScreen().bounds().size;
    // The guide leaves 60 points of width and 140 of height around it, e.g. a 375×667 screen gives
    // a 315×527 picture.
    const CGSize size(screen.width - 60, screen.height - 140);
    auto guide = UIImageView::create(CGRect(0, 0, size.width, size.height));
    guide->setImage(PictureOrPlaceholder::named(picture, size));
    auto alert = FDAlertView::create();
    alert->setContentView(guide);
    alert->showWithAnimation(false);
    return true;
}

std::shared_ptr<UIView> optionMenuItem(const QString& title, const QString& image,
                                       const OptionMenu::Action& action) {
    auto button = OptionMenuButton::create(title, image);
    // The action is copied into the closure; an empty Action makes a press do nothing.
    button->addTarget(
        button,
        [action](UIControl& sender) {
            if (action) action(sender);
        },
        UIControlEvents(UIControlEvent::touchUpInside));
    return button;
}

}  // namespace

std::shared_ptr<HorizMenu> OptionMenu::show(const QString& guideKey, const QString& guidePicture, bool own,
                                            const UIView& anchorParent, const CGRect& anchor,
                                            const Actions& actions) {
    if (showGuideOnce(guideKey, guidePicture)) return nullptr;
    HorizMenu::Views views;
    if (own) {
        views.push_back(optionMenuItem(QStringLiteral("删除"), QStringLiteral("trash-50"), actions.remove));
    } else {
        views.push_back(
            optionMenuItem(QStringLiteral("举报"), QStringLiteral("question-50"), actions.report));
        views.push_back(
            optionMenuItem(QStringLiteral("没劲"), QStringLiteral("thumb_down-50"), actions.boring));
    }
    const auto container = UIViewExtension::layoutContainerView();
    const CGPoint point =
        anchorParent.convertPointToView(CGPoint(anchor.minX(), anchor.midY()), container.get());
    return HorizMenu::showAtPoint(point, 30, views);
}

void OptionMenu::itemPressed(UIView& item, const std::shared_ptr<HorizMenu>& menu) {
    PressAnimation::scaleWithStartViews({item.sharedView()}, true, 0.8, 0.5, {});
    // The closure keeps only a raw pointer; the shared menu is handed to weakGuard alongside it.
    MainQueue::after(0.5, weakGuard(menu, [m = menu.get()] { m->dismiss(); }));
}
