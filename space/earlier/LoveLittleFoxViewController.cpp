/*
 * Shows an empty screen whose loading only makes a back button wired to the base class's back
 * action.
 */
#include "space/earlier/LoveLittleFoxViewController.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"

std::shared_ptr<LoveLittleFoxViewController> LoveLittleFoxViewController::create() {
    return std::shared_ptr<LoveLittleFoxViewController>(new LoveLittleFoxViewController());
}

LoveLittleFoxViewController::LoveLittleFoxViewController() = default;
LoveLittleFoxViewController::~LoveLittleFoxViewController() = default;

void LoveLittleFoxViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    backButton_ = UIButton::create(CGRect(0, 0, kBackWidth, kBackHeight));
    backButton_->setImage(UIImage::imageNamed(QStringLiteral("top_back")), UIControlState::normal);
    // The target is the base-class part of this controller, so touchUpInside runs
    // BaseViewController::backAction.
    backButton_->addTarget(sharedBase(), &BaseViewController::backAction,
                           UIControlEvents(UIControlEvent::touchUpInside));
}
