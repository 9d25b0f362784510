/*
 * Provides the time-filter popup shared by the my-questions and my-replies lists. The numeric type
 * selects the stored group through attendGroupOfType. optionViewWithType loads the view and sets
 * the type, which fills the panel. Confirm saves and then runs confirmHandler 0.2 s later.
 */
#include "space/views/MineQuestionOrAnserOptionView.h"

#include "platform/foundation/MainQueue.h"
#include "platform/ui/UIButton.h"
#include "space/popups/AttendOptionPanel.h"
#include "widgets/TimeOptionView.h"

#include <optional>

namespace {

// Only 1 and 2 map to a group. Any other type gives nullopt, so initData leaves the panel as
// loaded and saveData stores nothing.
std::optional<MineAttendOption::Group> attendGroupOfType(quint64 type) {
    if (type == 1) return MineAttendOption::Group::mineQuestion;
    if (type == 2) return MineAttendOption::Group::mineAnswer;
    return std::nullopt;
}

}  // namespace

std::vector<std::shared_ptr<UIView>> MineQuestionOrAnserOptionView::makeNibViews() {
    auto view =
        std::shared_ptr<MineQuestionOrAnserOptionView>(new MineQuestionOrAnserOptionView(resourceFrame()));
    view->buildResourceViews();
    return {view};
}

std::shared_ptr<MineQuestionOrAnserOptionView> MineQuestionOrAnserOptionView::optionViewWithType(
    quint64 type) {
    auto view =
        loadFromNib<MineQuestionOrAnserOptionView>(nibName(), &MineQuestionOrAnserOptionView::makeNibViews);
    // The result is null when loading fails, and the type is then not set.
    if (view) view->setOptionViewType(type);
    return view;
}

MineQuestionOrAnserOptionView::MineQuestionOrAnserOptionView(const CGRect& frame)
    : AttendTimePopupView(frame) {}

void MineQuestionOrAnserOptionView::setOptionViewType(quint64 type) {
    optionViewType_ = type;
    initData();
}

void MineQuestionOrAnserOptionView::initData() {
    const auto group = attendGroupOfType(optionViewType_);
    auto panel = timeOptionView();
    if (!group || !panel) return;
    AttendOptionPanel::fillTimePanel(*panel, *group);
}

void MineQuestionOrAnserOptionView::confirmClick(UIButton&) {
    if (!saveData()) return;
    // The delayed task keeps the popup alive until it has run, also when
    // its container has closed in the meantime.
    auto self = std::static_pointer_cast<MineQuestionOrAnserOptionView>(shared_from_this());
    MainQueue::after(0.2, [self] {
        if (self->confirmHandler) self->confirmHandler();
    });
}

bool MineQuestionOrAnserOptionView::saveData() {
    auto panel = timeOptionView();
    // Without a panel there is nothing to check, and confirm still goes ahead.
    if (!panel) return true;
    if (!AttendOptionPanel::customRangeComplete(*panel)) return false;
    // For an unknown type the save still reports success, even though nothing is written.
    if (const auto group = attendGroupOfType(optionViewType_))
        AttendOptionPanel::storeTimePanel(*panel, *group);
    return true;
}
