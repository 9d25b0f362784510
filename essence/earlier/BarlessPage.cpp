/*
 * Hides the status and navigation bars for a page and brings them back later. The navigation
 * controller is kept as a weak reference between the two calls, so restoreBars can still reach it
 * after the page has left its stack, without keeping it alive.
 */
#include "essence/earlier/BarlessPage.h"

#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"

void BarlessPage::hideBars(UIViewController& page) {
    UIApplication::sharedApplication().setStatusBarHidden(true, false);
    if (UINavigationController* nav = page.navigationController()) {
        nav->setNavigationBarHidden(true, true);
        // Kept for the way out: a popped screen has left its stack by then.
        stack_ = std::static_pointer_cast<UINavigationController>(nav->shared_from_this());
    }
}

void BarlessPage::restoreBars(UIViewController& page) {
    UINavigationController* nav = page.navigationController();
    const auto kept = stack_.lock();
    // Uses the kept stack only when the page has none. If neither exists, only the status bar
    // comes back.
    if (!nav) nav = kept.get();
    if (nav) nav->setNavigationBarHidden(false, true);
    UIApplication::sharedApplication().setStatusBarHidden(false, false);
}
