/*
 * Makes a guide screen whose load builds only the dimmed bar-cover strip and shows nothing else.
 */
#include "shell/earlier/FirstGuideViewController.h"

#include "platform/ui/UIDevice.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"

// The constructor is protected, so std::make_shared cannot reach it and a plain new is wrapped
// instead.
std::shared_ptr<FirstGuideViewController> FirstGuideViewController::create() {
    return std::shared_ptr<FirstGuideViewController>(new FirstGuideViewController());
}

FirstGuideViewController::FirstGuideViewController() = default;
FirstGuideViewController::~FirstGuideViewController() = default;

void FirstGuideViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // The strip is 64 high from system version 7.0 on and 44 high before it.
    const CGFloat height = UIDevice::currentDevice().systemVersionAtLeast(QStringLiteral("7.0")) ? 64 : 44;
    barCoverView_ = UIView::create(CGRect(0, 0, UIScreen::mainScreen().bounds().width(), height));
    barCoverView_->setAlpha(kBarCoverAlpha);
}
