/*
 * Answers the pager's option and color questions for the shared tab strip and builds its title
 * buttons from the palette and text sizes. The Look value picks between the shaded strip and the
 * white one.
 */
#include "widgets/screens/PagerTabs.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"

std::shared_ptr<UIButton> PagerTabs::button(const CGRect& frame, const QString& title) {
    auto button = UIButton::create(frame);
    button->setTitle(title, UIControlState::normal);
    button->setTitleColor(palette::darkInk(), UIControlState::normal);
    button->setTitleColor(palette::accent(), UIControlState::selected);
    button->setBackgroundColor(palette::background());
    button->titleLabel()->setFont(textfont::title());
    button->setUserInteractionEnabled(false);
    return button;
}

double PagerTabs::option(ViewPagerOption option, double tabHeight, quint64 tabCount, double defaultValue,
                         Look look) {
    const double screenWidth = UIScreen::mainScreen().bounds().size.width;
    switch (option) {
        case ViewPagerOption::tabHeight:
            return tabHeight;
        case ViewPagerOption::tabWidth:
            // Asked before the tabs come too, with nothing to divide among.
            if (!tabCount) return look == Look::white ? screenWidth : defaultValue;
            // Example: three tabs on a screen 375 points wide are 125 points each.
            return screenWidth / double(tabCount);
        case ViewPagerOption::tabLocation:
            return 1;
        case ViewPagerOption::tabOffset:
        case ViewPagerOption::startFromSecondTab:
        case ViewPagerOption::centerCurrentTab:
        case ViewPagerOption::fixFormerTabsPositions:
        case ViewPagerOption::fixLatterTabsPositions:
            return 0;
    }
    // Reached only for a value outside the listed enumerators; the same holds for the fallback in
    // color().
    return defaultValue;
}

UIColor PagerTabs::color(ViewPagerComponent component, const UIColor& defaultColor, Look look) {
    switch (component) {
        case ViewPagerComponent::indicator:
            return palette::accent();
        case ViewPagerComponent::tabsView:
            return look == Look::white ? palette::background() : palette::pagerTabsShade();
        case ViewPagerComponent::content:
            return palette::pagerContentShade();
    }
    return defaultColor;
}
