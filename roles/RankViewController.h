/*
 * A tab-pager screen for rankings that also answers the RankScreen contract, so an opener can set
 * the ranking type through that interface before pushing it. The pager asks this class for each
 * tab's strip view and content controller and tells it of tab changes. Tool buttons and up to six
 * ranking page controllers are kept for those answers.
 */
#pragma once
#include "platform/ui/SharedSelf.h"
#include "shell/contracts/RankScreen.h"
#include "widgets/screens/TabPagerController.h"

#include <memory>
#include <vector>

class RankContentViewController;
class UIButton;

// The user and role rankings: a pager with three tabs (week, month, all
// time), each a ranking page. The opener sets the ranking type before the push.
class RankViewController : public TabPagerController,
                           public RankScreen,
                           public SharedSelf<RankViewController> {
public:
    static std::shared_ptr<RankViewController> create();
    ~RankViewController() override;

    // These are the values for rankType_. Its default of 0 matches neither of them.
    static constexpr int userRank = 1;
    static constexpr int roleRank = 2;
    static constexpr float kTabHeight = 31;
    static constexpr CGFloat kToolButtonHeight = 28;

    int currentRankType() const override { return rankType_; }
    void setCurrentRankType(int type) override { rankType_ = type; }

    const std::vector<std::shared_ptr<UIButton>>& buttonArray() const { return buttonArray_; }
    const std::shared_ptr<UIButton>& currentButton() const { return currentButton_; }

    // Slots 0 to 2 hold the user pages (seven-day, month, total). Slots 3 to 5 hold the virtual
    // ones in the same order.
    const std::shared_ptr<RankContentViewController>& userSevenRankContentVC() const { return pages_[0]; }
    const std::shared_ptr<RankContentViewController>& userMonthRankContentVC() const { return pages_[1]; }
    const std::shared_ptr<RankContentViewController>& userTotalRankContentVC() const { return pages_[2]; }
    const std::shared_ptr<RankContentViewController>& virtualSevenRankContentVC() const { return pages_[3]; }
    const std::shared_ptr<RankContentViewController>& virtualMonthRankContentVC() const { return pages_[4]; }
    const std::shared_ptr<RankContentViewController>& virtualTotalRankContentVC() const { return pages_[5]; }

    void viewDidLoad() override;
    void initToolView();
    void loadContent();

    std::shared_ptr<UIView> viewPagerViewForTab(ViewPagerController& pager, quint64 index) override;
    DelegateAnswer<std::shared_ptr<UIViewController>> viewPagerContentViewControllerForTab(
        ViewPagerController& pager, quint64 index) override;
    Implemented viewPagerDidChangeTab(ViewPagerController& pager, quint64 index) override;

protected:
    RankViewController();
    // The pager reads the strip height from here, so it follows kTabHeight.
    double tabStripHeight() const override { return kTabHeight; }

private:
    int rankType_ = 0;
    std::shared_ptr<RankContentViewController> pages_[6];
    std::vector<std::shared_ptr<UIButton>> buttonArray_;
    std::shared_ptr<UIButton> currentButton_;
};
