#include "shell/AppDelegate.h"

#include "api/records/UserModel.h"
#include "shell/HomeCacheTool.h"
#include "shell/UserAccountTool.h"

namespace {
bool gShowImage = false;
}

void AppDelegate::showImage(bool show) {
    gShowImage = show;
}

bool AppDelegate::isShowImage() {
    return gShowImage;
}

bool AppDelegate::isLogin() {
    if (!HomeCacheTool::isOpenAuthentic()) return true;
    return !user()->userid.isEmpty();
}

std::shared_ptr<UserModel> AppDelegate::user() {
    if (auto account = UserAccountTool::userAccount()) return account;
    return std::make_shared<UserModel>();
}

bool AppDelegate::isAdmin() {
    return UserAccountTool::isAdminWithUserId(user()->userid);
}
