#include "honor/IntimacyPopupStyle.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "widgets/Palette.h"
#include "widgets/UIImageExtension.h"

namespace {

void intimacyPopupShape(UIButton& button) {
    button.setAdjustsImageWhenHighlighted(false);
    button.layer()->setCornerRadius(button.bounds().height() / 2);
    button.layer()->setBorderWidth(1);
    button.layer()->setBorderColor(palette::grey204());
    button.setClipsToBounds(true);
    button.titleLabel()->setFont(UIFont::systemFontOfSize(18));
}

}  // namespace

void IntimacyPopupStyle::styleCancelButton(UIButton& button) {
    intimacyPopupShape(button);
    button.setTitleColor(palette::cancelBlue(), UIControlState::normal);
    button.setTitle(QStringLiteral("取消"), UIControlState::normal);
}

void IntimacyPopupStyle::styleConfirmButton(UIButton& button) {
    intimacyPopupShape(button);
    button.setBackgroundImage(UIImageExtension::Image1PxWithColor(palette::accent()), UIControlState::normal);
    button.setTitleColor(UIColor::whiteColor(), UIControlState::normal);
    button.setTitle(QStringLiteral("确认"), UIControlState::normal);
}
