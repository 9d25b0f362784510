/*
 * Builds a full-screen guide overlay in three layers: a tinted strip over the 20 pt status area, a
 * tinted block over the bar below it, and an image view filling the rest of the screen. create()
 * constructs the view and runs build() once, so the covers and image view exist before any
 * accessor or setBackgroundImage is used. The first touch anywhere takes the overlay out of its
 * parent.
 */
#include "shell/screens/FirstOpenGuideView.h"

#include "platform/ui/UIColor.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "widgets/Palette.h"

std::shared_ptr<FirstOpenGuideView> FirstOpenGuideView::create(const CGRect& frame) {
    auto view = std::shared_ptr<FirstOpenGuideView>(new FirstOpenGuideView(frame));
    view->build();
    return view;
}

FirstOpenGuideView::FirstOpenGuideView(const CGRect& frame) : UIView(frame) {}
FirstOpenGuideView::~FirstOpenGuideView() = default;

void FirstOpenGuideView::build() {
    const CGSize screen = UIScreen::mainScreen().bounds().size;
    // On 7.0 and later the bar cover is 44 pt under the status strip and the picture starts at 64;
    // earlier the cover is 24 pt and the picture starts at 44.
    const bool modernBars = UIDevice::currentDevice().systemVersionAtLeast(QStringLiteral("7.0"));
    const CGFloat top = modernBars ? 64 : 44;
    const UIColor veil = palette::darkInk().colorWithAlphaComponent(coverAlpha);
    statusCoverView_ = UIView::create(CGRect(0, 0, screen.width, 20));
    statusCoverView_->setBackgroundColor(veil);
    addSubview(statusCoverView_);
    barCoverView_ = UIView::create(CGRect(0, 20, screen.width - barCoverRightGap, modernBars ? 44 : 24));
    barCoverView_->setBackgroundColor(veil);
    addSubview(barCoverView_);
    backgroundImageView_ = UIImageView::create(CGRect(0, top, screen.width, screen.height - top));
    addSubview(backgroundImageView_);
}

void FirstOpenGuideView::setBackgroundImage(const UIImage& image) {
    backgroundImage_ = image;
    // The image view exists here only because create() has already run build(); a view made
    // another way would have none.
    backgroundImageView_->setImage(image);
}

void FirstOpenGuideView::touchesBegan(const UITouches& /*touches*/, UIEvent* /*event*/) {
    // Keep the guide alive through its own removal.
    auto self = shared_from_this();
    removeFromSuperview();
}
