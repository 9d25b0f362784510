#include "space/SettingsViewController.h"

#include "shell/LoginState.h"
#include "shell/UserAccountTool.h"

std::shared_ptr<SettingsViewController> SettingsViewController::create() {
    return std::shared_ptr<SettingsViewController>(new SettingsViewController());
}

void SettingsViewController::logout() {
    UserAccountTool::clearAccount();
    login_state::post(login_state::Change::LoggedOut);
}
