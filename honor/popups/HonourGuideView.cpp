/*
 * Opens the badge guide as a fresh modal alert on each call. A screen-sized content view in the
 * given background colour holds a screen-tall picture and a one-line title, both starting
 * kContentTop from the top, and sits inside a GuideView. The guide's close button is wired to
 * close that same alert, which then appears without animation.
 */
#include "honor/popups/HonourGuideView.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "widgets/AlertCard.h"
#include "widgets/FDAlertView.h"
#include "widgets/GuideView.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"

std::shared_ptr<HonourGuideView> HonourGuideView::create() {
    return std::shared_ptr<HonourGuideView>(new HonourGuideView());
}

void HonourGuideView::alertGuideViewWithImageName(const QString& imageName, const QString& tipText,
                                                  const UIColor& tipTextColor,
                                                  const UIColor& backgroundColor) {
    auto alert = FDAlertView::create();
    auto guide = GuideView::guideView();
    const CGRect screen = UIScreen::mainScreen().bounds();

    auto content = UIView::create(screen);
    content->setBackgroundColor(backgroundColor);

    // The picture is as tall as the screen and starts below the title's top,
    // so its last 45 pt fall off the bottom; the title lies over its top edge.
    auto picture = UIImageView::create(CGRect(0, kContentTop, screen.size.width, screen.size.height));
    // An empty name leaves the picture view without an image, and the title still shows over the
    // plain background.
    if (!imageName.isEmpty())
        picture->setImage(
            PictureOrPlaceholder::named(imageName, CGSize(screen.size.width, screen.size.height)));
    auto title = UILabel::create(CGRect(0, kContentTop, screen.size.width, kTitleHeight));
    title->setFont(textfont::body());
    title->setTextAlignment(NSTextAlignment::center);
    title->setTextColor(tipTextColor);
    title->setText(tipText);

    content->addSubview(picture);
    content->addSubview(title);
    guide->addSubview(content);

    // The closer is built from this alert, so the guide's close button dismisses only the alert
    // opened by this call.
    guide->setCloseBlock(AlertCard::closer(alert));
    alert->setContentView(guide);
    alert->showWithAnimation(false);
}
