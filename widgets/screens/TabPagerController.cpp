/*
 * Lets a pager subclass answer its own pager questions: numberOfTabsForViewPager returns the count
 * kept by setNumberOfTabs, and option and colour questions go to PagerTabs together with the look
 * given at construction, the subclass's strip height and that count.
 */
#include "widgets/screens/TabPagerController.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakGuard.h"

TabPagerController::TabPagerController(PagerTabs::Look look) : look_(look) {}
TabPagerController::~TabPagerController() = default;

void TabPagerController::setNumberOfTabs(quint64 count) {
    numberOfTabs_ = count;
    // A new count is only read through numberOfTabsForViewPager, so tabs and pages have to be
    // rebuilt here for it to show.
    reloadData();
}

void TabPagerController::willRotateToInterfaceOrientation(int, double duration) {
    // The orientation is not used; the re-read waits the rotation's duration so the option clamps
    // in storeOption see the rotated view bounds.
    RunLoop::performAfterDelay(duration, weakGuard(shared_from_this(), [this] { setNeedsReloadOptions(); }));
}

quint64 TabPagerController::numberOfTabsForViewPager(ViewPagerController&) {
    return numberOfTabs_;
}

DelegateAnswer<double> TabPagerController::viewPagerValueForOption(ViewPagerController&,
                                                                   ViewPagerOption option,
                                                                   double defaultValue) {
    // tabStripHeight is pure virtual, so each concrete screen supplies the height PagerTabs gets.
    return PagerTabs::option(option, tabStripHeight(), numberOfTabs_, defaultValue, look_);
}

DelegateAnswer<UIColor> TabPagerController::viewPagerColorForComponent(ViewPagerController&,
                                                                       ViewPagerComponent component,
                                                                       const UIColor& defaultColor) {
    return PagerTabs::color(component, defaultColor, look_);
}
