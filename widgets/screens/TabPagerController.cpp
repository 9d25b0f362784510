#include "widgets/screens/TabPagerController.h"

#include "widgets/screens/PagerTabs.h"

TabPagerController::TabPagerController() = default;
TabPagerController::~TabPagerController() = default;

void TabPagerController::setNumberOfTabs(quint64 count) {
    numberOfTabs_ = count;
    reloadData();
}

quint64 TabPagerController::numberOfTabsForViewPager(ViewPagerController&) {
    return numberOfTabs_;
}

DelegateAnswer<double> TabPagerController::viewPagerValueForOption(ViewPagerController&,
                                                                   ViewPagerOption option,
                                                                   double defaultValue) {
    return PagerTabs::option(option, tabStripHeight(), numberOfTabs_, defaultValue);
}

DelegateAnswer<UIColor> TabPagerController::viewPagerColorForComponent(ViewPagerController&,
                                                                       ViewPagerComponent component,
                                                                       const UIColor& defaultColor) {
    return PagerTabs::color(component, defaultColor);
}
