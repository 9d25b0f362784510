#include "feed/HomeViewController.h"

#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "shell/FirstOpenGuideView.h"
#include "shell/HomeCacheTool.h"
#include "widgets/UIImageExtension.h"
#include "widgets/UIViewFrame.h"

std::shared_ptr<HomeViewController> HomeViewController::create() {
    return std::shared_ptr<HomeViewController>(new HomeViewController());
}

HomeViewController::HomeViewController() = default;
HomeViewController::~HomeViewController() = default;

QString HomeViewController::guideImageName() { return QStringLiteral("firstQuestion"); }

void HomeViewController::viewDidLoad() {
    ViewPagerController::viewDidLoad();
    if (HomeCacheTool::firstOpen()) showFirstOpenGuide();
    // Counted as seen when shown: a user who quits before touching it is not
    // shown it again.
    HomeCacheTool::saveOneOpenCount();
}

void HomeViewController::showFirstOpenGuide() {
    auto window = UIWindow::keyWindow();
    if (!window) return;
    auto guide = FirstOpenGuideView::create(UIScreen::mainScreen().bounds());
    guide->setBackgroundImage(UIImageExtension::imageWithName(guideImageName()));
    const CGFloat width = UIScreen::mainScreen().bounds().size.width;
    UIViewFrame::setX(*guide->barCoverView(), guideBarCoverX);
    UIViewFrame::setWidth(*guide->barCoverView(), width - guideBarCoverX);
    window->addSubview(guide);
}
