/*
 * Time filter popup for the my-questions and my-replies lists, built in code and registered as a
 * nib factory under its own name. optionViewWithType loads it and sets the type, which maps to an
 * attend group and fills the time panel from that group's stored choice. Confirm checks the panel,
 * stores it back under the group and calls confirmHandler after a short delay.
 */
#include "space/MineQuestionOrAnserOptionView.h"

#include "platform/foundation/MainQueue.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINib.h"
#include "space/AttendOptionPanel.h"
#include "widgets/TimeOptionView.h"

#include <tuple>

#include <optional>

namespace {

// Only types 1 and 2 have a group; type 0 or 3, for example, gives nullopt and the popup then
// edits nothing.
std::optional<MineAttendOption::Group> attendGroupOfType(quint64 type) {
    if (type == 1) return MineAttendOption::Group::mineQuestion;
    if (type == 2) return MineAttendOption::Group::mineAnswer;
    return std::nullopt;
}

}  // namespace

// The resource: a white panel 280 x 235; the time panel over the full width
// at the top (150 high); "取消" and "确认" side by side under it, 40 high,
// 20 from the sides and the bottom, 15 apart.
std::vector<std::shared_ptr<UIView>> MineQuestionOrAnserOptionView::makeNibViews() {
    // Made as a shared_ptr before buildResourceViews runs, because that calls shared_from_this,
    // which needs an object already owned by one.
    auto view = std::shared_ptr<MineQuestionOrAnserOptionView>(
        new MineQuestionOrAnserOptionView(CGRect(0, 0, 280, 235)));
    view->buildResourceViews();
    return {view};
}

std::shared_ptr<MineQuestionOrAnserOptionView> MineQuestionOrAnserOptionView::optionViewWithType(
    quint64 type) {
    // The factory is registered only on first use; later calls reuse the registration.
    if (!UINib::contains(nibName()))
        UINib::registerNib(nibName(), &MineQuestionOrAnserOptionView::makeNibViews);
    const auto views = UINib::loadNibNamed(nibName());
    // The last loaded view is taken; an empty result or a view of another type gives null, and no
    // type is set.
    auto view =
        views.empty() ? nullptr : std::dynamic_pointer_cast<MineQuestionOrAnserOptionView>(views.back());
    if (view) view->setOptionViewType(type);
    return view;
}

MineQuestionOrAnserOptionView::MineQuestionOrAnserOptionView(const CGRect& frame) : UIView(frame) {}

void MineQuestionOrAnserOptionView::buildResourceViews() {
    setBackgroundColor(UIColor::whiteColor());
    const CGFloat w = frame().size.width;
    auto panel = TimeOptionView::create(CGRect(0, 0, w, 150));
    addSubview(panel);
    timeOptionView_ = panel;

    // The button handlers hold only a weak reference, so they do not keep the popup alive and do
    // nothing once it is gone.
    std::weak_ptr<MineQuestionOrAnserOptionView> weak =
        std::static_pointer_cast<MineQuestionOrAnserOptionView>(shared_from_this());
    std::tie(cancelButton_, confirmButton_) = AttendOptionPanel::addFootButtons(
        *this,
        [weak](UIButton& sender) {
            if (auto self = weak.lock()) self->cancelClik(sender);
        },
        [weak](UIButton& sender) {
            if (auto self = weak.lock()) self->confirmClick(sender);
        });
}

void MineQuestionOrAnserOptionView::awakeFromNib() {
    UIView::awakeFromNib();
    AttendOptionPanel::stylePanel(*this);
    if (auto cancel = cancelButton()) AttendOptionPanel::styleCancelButton(*cancel);
    if (auto confirm = confirmButton()) AttendOptionPanel::styleConfirmButton(*confirm);
}

void MineQuestionOrAnserOptionView::setOptionViewType(quint64 type) {
    optionViewType_ = type;
    initData();
}

void MineQuestionOrAnserOptionView::initData() {
    const auto group = attendGroupOfType(optionViewType_);
    auto panel = timeOptionView();
    // Returns quietly when the type has no group or the panel has already been released.
    if (!group || !panel) return;
    AttendOptionPanel::fillTimePanel(*panel, *group);
}

void MineQuestionOrAnserOptionView::cancelClik(UIButton&) {
    if (cancelHandler) cancelHandler();
}

void MineQuestionOrAnserOptionView::confirmClick(UIButton&) {
    // A failed save leaves the popup open and skips confirmHandler.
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
    // Without a panel there is nothing to check, so confirm still goes ahead.
    if (!panel) return true;
    if (!AttendOptionPanel::customRangeComplete(*panel)) return false;
    // A type with no group passes the check yet stores nothing.
    if (const auto group = attendGroupOfType(optionViewType_))
        AttendOptionPanel::storeTimePanel(*panel, *group);
    return true;
}
