#pragma once
#include "widgets/screens/PagerTabs.h"
#include "widgets/screens/ViewPagerController.h"
#include "widgets/screens/ViewPagerDataSource.h"
#include "widgets/screens/ViewPagerDelegate.h"

#include <memory>

// A pager that answers for itself: it is its own data source and delegate,
// keeps the number of tabs, and gives its strip the look the app's pagers
// share (PagerTabs) at the height a screen names. A screen says what each
// tab shows and what a change of tab does.
class TabPagerController : public ViewPagerController, public ViewPagerDataSource, public ViewPagerDelegate {
public:
    ~TabPagerController() override;

    quint64 numberOfTabs() const { return numberOfTabs_; }
    // Makes the pager build its tabs and pages anew.
    virtual void setNumberOfTabs(quint64 count);
    // Re-reads the tab options once a rotation has run its course.
    void willRotateToInterfaceOrientation(int orientation, double duration);

    quint64 numberOfTabsForViewPager(ViewPagerController& pager) override;
    DelegateAnswer<double> viewPagerValueForOption(ViewPagerController& pager, ViewPagerOption option,
                                                   double defaultValue) override;
    DelegateAnswer<UIColor> viewPagerColorForComponent(ViewPagerController& pager,
                                                       ViewPagerComponent component,
                                                       const UIColor& defaultColor) override;

protected:
    explicit TabPagerController(PagerTabs::Look look = PagerTabs::Look::shaded);
    // The strip's height.
    virtual double tabStripHeight() const = 0;

private:
    PagerTabs::Look look_;
    quint64 numberOfTabs_ = 0;
};
