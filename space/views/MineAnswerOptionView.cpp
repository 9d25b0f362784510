#include "space/views/MineAnswerOptionView.h"

#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIDatePicker.h"
#include "space/popups/AttendOptionPanel.h"
#include "widgets/TimeButton.h"
#include "widgets/TimeOptionView.h"

std::vector<std::shared_ptr<UIView>> MineAnswerOptionView::makeNibViews() {
    auto view = std::shared_ptr<MineAnswerOptionView>(new MineAnswerOptionView(resourceFrame()));
    view->buildResourceViews();
    return {view};
}

std::shared_ptr<MineAnswerOptionView> MineAnswerOptionView::mineQuestionOptionView() {
    return loadFromNib<MineAnswerOptionView>(nibName(), &MineAnswerOptionView::makeNibViews);
}

MineAnswerOptionView::MineAnswerOptionView(const CGRect& frame) : AttendTimePopupView(frame) {}

void MineAnswerOptionView::awakeFromNib() {
    AttendTimePopupView::awakeFromNib();
    auto panel = timeOptionView();
    if (!panel) return;
    auto store = weakGuard(shared_from_this(), [this] { storeChoice(); });
    // A radio tap changes both radios and a picked day changes its field:
    // the whole panel is stored, so what is stored is always what shows.
    panel->allTimeHandler = store;
    panel->sevenTimeHandler = store;
    panel->beginTimeHandler = store;
    panel->endTimeHandler = store;
    panel->customTimeHandler = [store](bool) { store(); };
    for (TimeButton* field : {panel->beginButton(), panel->endButton()})
        field->datePicker()->addTarget(
            shared_from_this(), [store](UIControl&) { store(); }, UIControlEvent::valueChanged);
    // The current radio is chosen too, so the radios switch like radios.
    AttendOptionPanel::fillTimePanel(*panel, MineAttendOption::Group::mineAnswer);
}

void MineAnswerOptionView::storeChoice() {
    if (auto panel = timeOptionView())
        AttendOptionPanel::storeTimePanel(*panel, MineAttendOption::Group::mineAnswer);
}

void MineAnswerOptionView::confirmClick(UIButton&) {
    if (confirmHandler) confirmHandler();
}
