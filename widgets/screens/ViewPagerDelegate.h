#pragma once
#include "platform/foundation/DelegateAnswer.h"
#include "platform/ui/UIColor.h"

#include <QtCore/QtGlobal>

class ViewPagerController;

// The pager's options, as the delegate is asked for them.
enum class ViewPagerOption : quint64 {
    tabHeight = 0,
    tabOffset = 1,
    tabWidth = 2,
    tabLocation = 3,  // 1 top, 0 bottom
    startFromSecondTab = 4,
    centerCurrentTab = 5,
    fixFormerTabsPositions = 6,  // a leading space before the first tab
    fixLatterTabsPositions = 7,  // a trailing space after the last tab
};

// The pager's colours.
enum class ViewPagerComponent : quint64 {
    indicator = 0,
    tabsView = 1,  // the strip's background
    content = 2,   // behind the pages
};

// Looks and tab changes. Every message is optional; held weakly by the pager.
class ViewPagerDelegate {
public:
    virtual ~ViewPagerDelegate() = default;

    // One change message per selection: the first of these three the
    // delegate implements.
    virtual Implemented viewPagerDidChangeTab(ViewPagerController&, quint64 /*index*/) {
        return Implemented::no;
    }
    virtual Implemented viewPagerDidChangeTabFrom(ViewPagerController&, quint64 /*index*/,
                                                  quint64 /*fromIndex*/) {
        return Implemented::no;
    }
    virtual Implemented viewPagerDidChangeTabSwiped(ViewPagerController&, quint64 /*index*/,
                                                    quint64 /*fromIndex*/, bool /*didSwipe*/) {
        return Implemented::no;
    }

    // An option's value, given its default; asked when not cached.
    virtual DelegateAnswer<double> viewPagerValueForOption(ViewPagerController&, ViewPagerOption,
                                                           double /*defaultValue*/) {
        return std::nullopt;
    }
    virtual DelegateAnswer<UIColor> viewPagerColorForComponent(ViewPagerController&, ViewPagerComponent,
                                                               const UIColor& /*defaultColor*/) {
        return std::nullopt;
    }
};
