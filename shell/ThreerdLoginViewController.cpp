/*
 * A login screen controller made through create(), which returns a shared pointer so that self()
 * can recover one with shared_from_this. setTipsText and setShowAnonymous only store their values.
 * viewDidLoad runs the base class's loading and then layoutUI.
 */
#include "shell/ThreerdLoginViewController.h"

#include "platform/foundation/Error.h"
#include "platform/kits/ShareKit.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

// A plain new wrapped at once in a shared pointer. shared_from_this in self() works only on an
// object owned that way.
std::shared_ptr<ThreerdLoginViewController> ThreerdLoginViewController::create() {
    return std::shared_ptr<ThreerdLoginViewController>(new ThreerdLoginViewController());
}

ThreerdLoginViewController::ThreerdLoginViewController() = default;
ThreerdLoginViewController::~ThreerdLoginViewController() = default;

// On an instance not held by a shared pointer, shared_from_this throws std::bad_weak_ptr, so only
// objects from create() may call this.
std::shared_ptr<ThreerdLoginViewController> ThreerdLoginViewController::self() {
    return std::static_pointer_cast<ThreerdLoginViewController>(shared_from_this());
}

void ThreerdLoginViewController::setTipsText(const QString& text) { tipsText_ = text; }
void ThreerdLoginViewController::setShowAnonymous(bool show) { showAnonymous_ = show; }

void ThreerdLoginViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    layoutUI();
}

void ThreerdLoginViewController::layoutUI() {}
void ThreerdLoginViewController::backAction() {}
void ThreerdLoginViewController::shareButtonClick(const std::shared_ptr<UIButton>&) {}
void ThreerdLoginViewController::loginWithPlatformType(const QString&) {}
void ThreerdLoginViewController::logginWithSNSAccount(const SnsAccount&) {}
void ThreerdLoginViewController::saveUserInfo(const std::shared_ptr<UserModel>&) {}
void ThreerdLoginViewController::alertMergerDataInfo() {}
void ThreerdLoginViewController::mergerData() {}
void ThreerdLoginViewController::answerDataMerger() {}
void ThreerdLoginViewController::questionDataMerger() {}
void ThreerdLoginViewController::shareDataMerger() {}
void ThreerdLoginViewController::anonymousLoginButtonClicK(const std::shared_ptr<UIButton>&) {}
