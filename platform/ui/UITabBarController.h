#pragma once
#include "platform/foundation/DelegateAnswer.h"
#include "platform/ui/UIViewController.h"

class UITabBar;
class UITabBarController;

// Optional questions of a tab bar controller (held weakly).
class UITabBarControllerDelegate {
public:
    virtual ~UITabBarControllerDelegate() = default;
    // Asked for every tab tap, the current tab's included; unanswered = yes.
    virtual DelegateAnswer<bool> tabBarControllerShouldSelect(UITabBarController&, UIViewController&) {
        return std::nullopt;
    }
    virtual Implemented tabBarControllerDidSelect(UITabBarController&, UIViewController&) {
        return Implemented::no;
    }
};

// Tabs of screens (each usually a navigation controller) over the 49 pt tab
// bar. Switching tabs is immediate: the old tab's screen gets will- and
// did-disappear, the new one will- and did-appear, in the usual order. A tap
// on the tab already shown pops its stack to the root. The bar hides and
// shows on request (tabBar()->setHidden) and while a stack shows a screen
// that hides the bottom bar when pushed.
class UITabBarController : public UIViewController {
public:
    static std::shared_ptr<UITabBarController> create();
    ~UITabBarController() override;

    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const {
        return childViewControllers();
    }
    void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers,
                            bool animated = false);
    // Adds one tab at the end (its tab bar item is the controller's).
    void addChildViewController(const std::shared_ptr<UIViewController>& child) override;

    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index);
    std::shared_ptr<UIViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<UIViewController>& controller);

    UITabBar* tabBar();
    std::shared_ptr<UITabBarControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UITabBarControllerDelegate> d) { delegate_ = std::move(d); }

    // What a tap on a tab does (also for the driver).
    void tapTab(int index);

    CGRect frameForChild(const UIViewController& child) const override;
    void loadView() override;

protected:
    UITabBarController();
    std::vector<UIViewController*> appearanceChildren() const override;

private:
    void layoutContent();
    void syncItems();
    void show(int index);

    std::shared_ptr<UITabBar> bar_;
    std::shared_ptr<UIView> content_;
    int selected_ = -1;
    std::weak_ptr<UITabBarControllerDelegate> delegate_;
    Lifetime itemLinks_;
};
