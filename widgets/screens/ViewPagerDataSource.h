#pragma once
#include "platform/foundation/DelegateAnswer.h"

#include <QtCore/QtGlobal>

#include <memory>

class UIView;
class UIViewController;
class ViewPagerController;

// What a pager shows: the tabs and, per tab, a page. Held weakly by the pager.
class ViewPagerDataSource {
public:
    virtual ~ViewPagerDataSource() = default;

    virtual quint64 numberOfTabsForViewPager(ViewPagerController& pager) = 0;
    // The view inside the tab; null leaves the tab empty.
    virtual std::shared_ptr<UIView> viewPagerViewForTab(ViewPagerController& pager, quint64 index) = 0;

    // The page controller for the index.
    virtual DelegateAnswer<std::shared_ptr<UIViewController>> viewPagerContentViewControllerForTab(
        ViewPagerController&, quint64 /*index*/) {
        return std::nullopt;
    }
    // A plain view as the page; asked only when the controller form is not answered.
    virtual DelegateAnswer<std::shared_ptr<UIView>> viewPagerContentViewForTab(ViewPagerController&,
                                                                               quint64 /*index*/) {
        return std::nullopt;
    }
};
