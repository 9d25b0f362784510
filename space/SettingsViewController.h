#pragma once
#include "shell/BaseViewController.h"

// The settings screen. For now only its log-out action, which the messaging
// connection and every screen with per-user data follow.
class SettingsViewController : public BaseViewController {
public:
    static std::shared_ptr<SettingsViewController> create();

    // Clears the stored account, then broadcasts the logout.
    void logout();

protected:
    SettingsViewController() = default;
};
