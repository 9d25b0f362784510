#pragma once
#include "platform/ui/UITabBarController.h"

#include <QtCore/QString>

class TransitionDelegate;

// The window's root: four tabs, each a BaseNavigationController over a root
// screen made by name (the screens live in folders the shell does not
// include). Every modal screen of the app is presented through it, sliding up
// over the shell, which stays in place behind.
class BaseTabBarViewController : public UITabBarController {
public:
    static std::shared_ptr<BaseTabBarViewController> create();
    ~BaseTabBarViewController() override;

    struct Tab {
        QString title;
        QString rootTypeName;
        QString imageName;
        QString selectedImageName;
    };
    // In tab order.
    static const std::vector<Tab>& tabs();
    static constexpr double tabImageScale = 0.45;
    static constexpr CGFloat tabTitleFontSize = 10;

    std::shared_ptr<TransitionDelegate> transitionController() const { return transitionController_; }
    void setTransitionController(std::shared_ptr<TransitionDelegate> controller) {
        transitionController_ = std::move(controller);
    }

    void viewDidLoad() override;
    void present(const std::shared_ptr<UIViewController>& controller, bool animated,
                 Completion completion = nullptr) override;

    // Wraps `controller` in a new stack and adds it as the next tab.
    void addChildViewController(const std::shared_ptr<UIViewController>& controller, const QString& title,
                                const QString& imageName, const QString& selectedImageName);
    using UITabBarController::addChildViewController;

protected:
    BaseTabBarViewController();

private:
    void addChildVCs();
    std::shared_ptr<TransitionDelegate> transitionController_;
};
