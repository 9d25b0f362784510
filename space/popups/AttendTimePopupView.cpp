#include "space/popups/AttendTimePopupView.h"

#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIButton.h"
#include "space/popups/AttendOptionPanel.h"
#include "widgets/Palette.h"
#include "widgets/TimeOptionView.h"

#include <tuple>

AttendTimePopupView::AttendTimePopupView(const CGRect& frame) : UIView(frame) {}

// The resource: a white panel; the time panel over the full width at the
// top (150 high); "取消" and "确认" side by side under it, 40 high, 20 from
// the sides and the bottom, 15 apart.
void AttendTimePopupView::buildResourceViews() {
    setBackgroundColor(palette::background());
    auto panel = TimeOptionView::create(CGRect(0, 0, frame().size.width, 150));
    addSubview(panel);
    timeOptionView_ = panel;

    std::tie(cancelButton_, confirmButton_) = AttendOptionPanel::addFootButtons(
        *this, &AttendTimePopupView::cancelClik, &AttendTimePopupView::confirmClick);
}

void AttendTimePopupView::awakeFromNib() {
    UIView::awakeFromNib();
    AttendOptionPanel::stylePanel(*this);
    if (auto cancel = cancelButton()) AttendOptionPanel::styleCancelButton(*cancel);
    if (auto confirm = confirmButton()) AttendOptionPanel::styleConfirmButton(*confirm);
}

void AttendTimePopupView::cancelClik(UIButton&) {
    if (cancelHandler) cancelHandler();
}
