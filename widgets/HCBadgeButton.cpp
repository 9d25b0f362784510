/*
 * A badge that shows a count on a stretchable background picture, sized to that picture and
 * ignoring touches. It starts hidden, and setBadgeValue shows it only for counts of 1 or more.
 */
#include "widgets/HCBadgeButton.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "widgets/TextSizes.h"
#include "widgets/UIImageExtension.h"

std::shared_ptr<HCBadgeButton> HCBadgeButton::create(const CGRect& frame) {
    return std::shared_ptr<HCBadgeButton>(new HCBadgeButton(frame));
}

HCBadgeButton::HCBadgeButton(const CGRect& frame) : UIButton(frame) {
    const UIImage background = UIImageExtension::resizableImageWithImageName(QStringLiteral("main_badge"));
    const CGSize size = background.size();
    setBackgroundImage(background, UIControlState::normal);
    titleLabel()->setFont(textfont::badge());
    setUserInteractionEnabled(false);
    setHidden(true);
    CGRect f = this->frame();
    f.size = size;
    setFrame(f);
}

void HCBadgeButton::setBadgeValue(const QString& value) {
    badgeValue_ = value;
    bool ok = false;
    const qlonglong count = value.trimmed().toLongLong(&ok);
    // After trimming, text that is not a whole number counts as 0, so it hides the badge, as 0 and
    // negative counts do.
    const qlonglong n = ok ? count : 0;
    if (n < 1) {
        setHidden(true);
        return;
    }
    setHidden(false);
    // Counts from 1 to 99 show as digits; 100 and above show N.
    setTitle(n < 100 ? QString::number(n) : QStringLiteral("N"), UIControlState::normal);
}
