#pragma once
#include "feed/popups/RoleTypeFilterMenu.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/SharedSelf.h"
#include "widgets/screens/TabPagerController.h"

#include <memory>

class CategoryViewController;
class Notification;
class UIButton;

// The older home screen, which no screen opens: "最新" (the newest
// questions of every role type, under the role-type filter menu) and
// "动态"/"关注" (the attention feed), with search, asking and the rankings
// in the bar.
class HomeViewControllerback : public TabPagerController,
                               public RoleTypeFilterMenu,
                               public SharedSelf<HomeViewControllerback> {
public:
    static std::shared_ptr<HomeViewControllerback> create();
    ~HomeViewControllerback() override;

    static constexpr CGFloat kTabHeight = 33;
    static constexpr CGFloat kTabButtonHeight = 30;
    static constexpr qint64 kEditorHighlight = 3;

    // The column editor, kept as a child and never shown.
    std::shared_ptr<CategoryViewController> categoryVC() const { return categoryVC_; }
    std::shared_ptr<UIViewController> pageAtIndex(quint64 index) const;

    void viewDidLoad() override;
    void setNavgationBar();
    // Tab 1's title and dot for the login state now.
    void initData();
    void LoginStateChange(const Notification& notification);
    void getRoleTypeList();
    void publishAction();

    std::shared_ptr<UIView> viewPagerViewForTab(ViewPagerController& pager, quint64 index) override;
    DelegateAnswer<std::shared_ptr<UIViewController>> viewPagerContentViewControllerForTab(
        ViewPagerController& pager, quint64 index) override;
    Implemented viewPagerDidChangeTab(ViewPagerController& pager, quint64 index) override;

protected:
    HomeViewControllerback();
    double tabStripHeight() const override { return kTabHeight; }
    ViewPagerController& filterPager() override { return *this; }
    std::shared_ptr<RoleTypeFilterMenu> filterMenuSelf() override;

private:
    std::shared_ptr<UIButton> makeTabButton(quint64 index);

    std::shared_ptr<CategoryViewController> categoryVC_;
    std::vector<std::shared_ptr<UIViewController>> pages_;
    Lifetime observers_;
};
