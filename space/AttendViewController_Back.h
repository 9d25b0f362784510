#pragma once
#include "widgets/screens/ViewPagerController.h"
#include "widgets/screens/ViewPagerDataSource.h"
#include "widgets/screens/ViewPagerDelegate.h"

#include <memory>
#include <vector>

class UIButton;

// The earlier participation screen "参与": two tabs, the questions the user
// replied to ("回复") and those the user asked ("提问"), each a page of
// AttendContentViewController. The tabs come one run-loop turn after loading.
class AttendViewController_Back : public ViewPagerController,
                                  public ViewPagerDataSource,
                                  public ViewPagerDelegate {
public:
    static std::shared_ptr<AttendViewController_Back> create();
    ~AttendViewController_Back() override;

    static constexpr quint64 kTabCount = 2;
    static constexpr float kTabHeight = 40;
    static constexpr CGFloat kTabButtonHeight = 36;

    quint64 numberOfTabs() const { return numberOfTabs_; }
    // Builds tabs and pages anew.
    void setNumberOfTabs(quint64 count);
    // The tab buttons in tab order, as the pager asked for them.
    const std::vector<std::shared_ptr<UIButton>>& buttonArray() const { return buttonArray_; }
    const std::shared_ptr<UIButton>& currentButton() const { return currentButton_; }

    void viewDidLoad() override;
    void loadContent();
    void selectTabWithNumberFive();

    quint64 numberOfTabsForViewPager(ViewPagerController& pager) override;
    std::shared_ptr<UIView> viewPagerViewForTab(ViewPagerController& pager, quint64 index) override;
    DelegateAnswer<std::shared_ptr<UIViewController>> viewPagerContentViewControllerForTab(
        ViewPagerController& pager, quint64 index) override;
    Implemented viewPagerDidChangeTab(ViewPagerController& pager, quint64 index) override;
    DelegateAnswer<double> viewPagerValueForOption(ViewPagerController& pager, ViewPagerOption option,
                                                   double defaultValue) override;
    DelegateAnswer<UIColor> viewPagerColorForComponent(ViewPagerController& pager,
                                                       ViewPagerComponent component,
                                                       const UIColor& defaultColor) override;

protected:
    AttendViewController_Back();

private:
    std::shared_ptr<AttendViewController_Back> self() {
        return std::static_pointer_cast<AttendViewController_Back>(shared_from_this());
    }

    quint64 numberOfTabs_ = 0;
    std::vector<std::shared_ptr<UIButton>> buttonArray_;
    std::shared_ptr<UIButton> currentButton_;
};
