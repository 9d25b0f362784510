#pragma once
#include "platform/ui/SharedSelf.h"
#include "widgets/screens/TabPagerController.h"

#include <memory>
#include <vector>

class UIButton;

// The earlier participation screen "参与": two tabs, the questions the user
// replied to ("回复") and those the user asked ("提问"), each a page of
// AttendContentViewController. The tabs come one run-loop turn after loading.
class AttendViewController_Back : public TabPagerController, public SharedSelf<AttendViewController_Back> {
public:
    static std::shared_ptr<AttendViewController_Back> create();
    ~AttendViewController_Back() override;

    static constexpr quint64 kTabCount = 2;
    static constexpr float kTabHeight = 40;
    static constexpr CGFloat kTabButtonHeight = 36;

    // Builds tabs and pages anew.
    void setNumberOfTabs(quint64 count) override;
    // The tab buttons in tab order, as the pager asked for them.
    const std::vector<std::shared_ptr<UIButton>>& buttonArray() const { return buttonArray_; }
    const std::shared_ptr<UIButton>& currentButton() const { return currentButton_; }

    void viewDidLoad() override;
    void loadContent();
    void selectTabWithNumberFive();

    std::shared_ptr<UIView> viewPagerViewForTab(ViewPagerController& pager, quint64 index) override;
    DelegateAnswer<std::shared_ptr<UIViewController>> viewPagerContentViewControllerForTab(
        ViewPagerController& pager, quint64 index) override;
    Implemented viewPagerDidChangeTab(ViewPagerController& pager, quint64 index) override;

protected:
    AttendViewController_Back();
    double tabStripHeight() const override { return kTabHeight; }

private:
    std::vector<std::shared_ptr<UIButton>> buttonArray_;
    std::shared_ptr<UIButton> currentButton_;
};
