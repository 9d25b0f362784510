#pragma once
#include "platform/ui/UINavigationController.h"

// Every tab's stack. It sets the app-wide bar look once, before its first bar
// shows, and gives every screen pushed above a root the shell's back item
// (which posts kBackNotification before popping) and no tab bar.
class BaseNavigationController : public UINavigationController {
public:
    static std::shared_ptr<BaseNavigationController> create(std::shared_ptr<UIViewController> root = nullptr);
    ~BaseNavigationController() override;

    // The app-wide look; the first stack applies both once.
    static void applyThemeOnce();
    static void setNavigationBarTheme();
    static void setBarButtonItemTheme();

    static constexpr double backImageScale = 0.3;
    static constexpr CGFloat backItemSpace = -15;
    static QString backImageName();             // "top_返回_默认"
    static QString backHighlightedImageName();  // "top_返回_点击"

    void pushViewController(const std::shared_ptr<UIViewController>& controller, bool animated) override;
    // Posts kBackNotification, then pops the top screen.
    void back();
    // Pops to the root.
    void more();

protected:
    BaseNavigationController();
};
