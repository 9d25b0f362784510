/*
 * Builds the reply-type filter popup and ties it to the answers-to-me store. answerMeOptionView
 * registers makeNibViews as the resource factory the first time it is called, then loads a view
 * from it. awakeFromNib styles the built parts and ends with initData, which fills the two check
 * boxes and the time panel from the store. Each check box toggles on its own. Confirm runs
 * saveData, which checks the time panel and writes the boxes and time choice back, and then
 * confirmHandler runs. Cancel only runs cancelHandler. Subviews are held as weak pointers, so
 * every use locks and null-checks them.
 */
#include "space/views/AnswerMeOptionView.h"

#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "space/MineAttendOption.h"
#include "space/popups/AttendOptionPanel.h"
#include "widgets/Palette.h"
#include "widgets/RadioButton.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/TimeOptionView.h"

#include <tuple>

// The resource: a white panel 280 x 381; the heading "回复类型" (20, 15) over
// the two check boxes (20, 42) and (20, 74), 240 x 30; a hairline at y 114;
// the heading "时间范围" (20, 124) over the time panel (0, 146, 280, 150);
// "取消" and "确认" side by side at the foot, 40 high, 20 from the sides and
// the bottom, 15 apart.
std::vector<std::shared_ptr<UIView>> AnswerMeOptionView::makeNibViews() {
    // The view is wrapped in a shared_ptr before buildResourceViews runs, because that method
    // calls shared_from_this to register button targets; the constructor could not do this.
    auto view = std::shared_ptr<AnswerMeOptionView>(new AnswerMeOptionView(CGRect(0, 0, 280, 381)));
    view->buildResourceViews();
    return {view};
}

std::shared_ptr<AnswerMeOptionView> AnswerMeOptionView::answerMeOptionView() {
    // Registration happens only on the first call. The last loaded view is returned, and the
    // result is null when nothing loads or when that view is not an AnswerMeOptionView.
    if (!UINib::contains(nibName())) UINib::registerNib(nibName(), &AnswerMeOptionView::makeNibViews);
    const auto views = UINib::loadNibNamed(nibName());
    return views.empty() ? nullptr : std::dynamic_pointer_cast<AnswerMeOptionView>(views.back());
}

AnswerMeOptionView::AnswerMeOptionView(const CGRect& frame) : UIView(frame) {}

void AnswerMeOptionView::buildResourceViews() {
    setBackgroundColor(palette::background());
    const CGFloat w = frame().size.width;

    // A width of w - 40 keeps 20 on each side, so with w = 280 the heading and check boxes are 240
    // wide, as in the resource.
    auto title = UILabel::create(CGRect(20, 15, w - 40, 22));
    title->setText(QStringLiteral("回复类型"));
    title->setFont(textfont::title());
    addSubview(title);
    tilteLabel_ = title;

    // Each box reaches its own handler through the member pointer. The static_cast holds because
    // this closure is only registered on RadioButtons.
    auto makeBox = [&](CGFloat y, void (AnswerMeOptionView::*action)(RadioButton&)) {
        auto box = RadioButton::create(CGRect(20, y, w - 40, 30));
        box->addTarget(
            shared_from_this(),
            [this, action](UIControl& sender) { (this->*action)(static_cast<RadioButton&>(sender)); },
            UIControlEvent::touchUpInside);
        addSubview(box);
        return box;
    };
    questionButton_ = makeBox(42, &AnswerMeOptionView::questionClick);
    answerButton_ = makeBox(74, &AnswerMeOptionView::answerClick);

    // The separator is built 1 high. awakeFromNib and layoutSubviews then set it to 0.5 each time.
    auto sep = UIView::create(CGRect(0, 114, w, 1));
    addSubview(sep);
    sepView_ = sep;

    auto customTitle = UILabel::create(CGRect(20, 124, w - 40, 22));
    customTitle->setText(QStringLiteral("时间范围"));
    customTitle->setFont(textfont::title());
    customTitle->setTextColor(palette::optionTitle());
    addSubview(customTitle);
    customTilteLabel_ = customTitle;

    auto panel = TimeOptionView::create(CGRect(0, 146, w, 150));
    addSubview(panel);
    timeOptionView_ = panel;

    // addFootButtons returns the cancel and confirm buttons as a pair, and std::tie stores them
    // into the two weak members.
    std::tie(cancelButton_, confirmButton_) = AttendOptionPanel::addFootButtons(
        *this, &AnswerMeOptionView::cancelClik, &AnswerMeOptionView::confirmClick);
}

void AnswerMeOptionView::awakeFromNib() {
    UIView::awakeFromNib();
    AttendOptionPanel::stylePanel(*this);
    // Only the first heading is coloured here; the second got the same colour when it was built.
    if (auto title = tilteLabel()) title->setTextColor(palette::optionTitle());
    if (auto sep = sepView()) {
        CGRect f = sep->frame();
        f.size.height = 0.5;
        sep->setFrame(f);
        sep->setBackgroundColor(palette::topBarLine());
    }
    // Curved quotes, one space after "回复".
    const std::pair<std::shared_ptr<RadioButton>, QString> boxes[] = {
        {questionButton(), QStringLiteral("回复 \u201C我的提问\u201D")},
        {answerButton(), QStringLiteral("回复 \u201C我的回复\u201D")},
    };
    // A box whose weak pointer has expired is skipped, so the styling of the other box still runs.
    for (const auto& [box, title] : boxes) {
        if (!box) continue;
        box->setAdjustsImageWhenHighlighted(false);
        textstyle::mutedTitle().applyTitle(*box);
        box->setTitle(title, UIControlState::normal);
        box->setTitleColor(palette::accent(), UIControlState::selected);
        box->setImage(UIImage::imageNamed(QStringLiteral("edit_checkobx_unchecked")), UIControlState::normal);
        box->setImage(UIImage::imageNamed(QStringLiteral("edit_checkobx_checked")), UIControlState::selected);
    }
    if (auto cancel = cancelButton()) AttendOptionPanel::styleCancelButton(*cancel);
    if (auto confirm = confirmButton()) AttendOptionPanel::styleConfirmButton(*confirm);
    // initData runs last, so the selected states are applied to boxes that already carry their
    // checked and unchecked images.
    initData();
}

void AnswerMeOptionView::layoutSubviews() {
    UIView::layoutSubviews();
    if (auto sep = sepView()) {
        CGRect f = sep->frame();
        f.size.height = 0.5;
        sep->setFrame(f);
    }
}

// Each box shows the stored flag for its kind of reply, and the time panel takes the answers-to-me
// group's stored choice.
void AnswerMeOptionView::initData() {
    if (auto box = questionButton()) box->setSelected(MineAttendOption::answerMeQuestionChecked());
    if (auto box = answerButton()) box->setSelected(MineAttendOption::answerMeAnswerChecked());
    if (auto panel = timeOptionView())
        AttendOptionPanel::fillTimePanel(*panel, MineAttendOption::Group::answerMe);
}

void AnswerMeOptionView::cancelClik(UIButton&) {
    if (cancelHandler) cancelHandler();
}

void AnswerMeOptionView::confirmClick(UIButton&) {
    // When saveData fails, the popup stays open and confirmHandler does not run.
    if (!saveData()) return;
    if (confirmHandler) confirmHandler();
}

void AnswerMeOptionView::questionClick(RadioButton& sender) {
    // The two boxes do not depend on each other, so both may end up checked or both unchecked.
    sender.setSelected(!sender.isSelected());
}

void AnswerMeOptionView::answerClick(RadioButton& sender) {
    sender.setSelected(!sender.isSelected());
}

// The range check comes before any write, so a failure leaves the store untouched. Without a panel
// the check is skipped: the boxes are still stored, and the time choice is not.
bool AnswerMeOptionView::saveData() {
    auto panel = timeOptionView();
    if (panel && !AttendOptionPanel::customRangeComplete(*panel)) return false;
    if (auto box = questionButton()) MineAttendOption::setAnswerMeQuestionChecked(box->isSelected());
    if (auto box = answerButton()) MineAttendOption::setAnswerMeAnswerChecked(box->isSelected());
    if (panel) AttendOptionPanel::storeTimePanel(*panel, MineAttendOption::Group::answerMe);
    return true;
}
