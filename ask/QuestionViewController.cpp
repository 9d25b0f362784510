/*
 * Runs the first asking step: a form for the role and the question text, registered under
 * QuestionComposerScreen's type name. The first time the empty role field gets focus, a custom
 * role picker is offered after a delay, and a confirmed role fills the field. Once both texts
 * pass, the send button makes the second step by its contract, fills it, passes it the screen
 * asked from and pushes it. A timer exists only while the screen is shown.
 */
#include "ask/QuestionViewController.h"

#include "api/records/RoleModel.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "shell/contracts/CustomRoleScreen.h"
#include "shell/contracts/NamedScreen.h"
#include "shell/contracts/QuestionComposerScreen.h"
#include "shell/contracts/QuestionSecondStepScreen.h"
#include "widgets/CustomTextView.h"

#include <algorithm>

std::shared_ptr<QuestionViewController> QuestionViewController::create() {
    return std::shared_ptr<QuestionViewController>(new QuestionViewController());
}

QuestionViewController::QuestionViewController() = default;
QuestionViewController::~QuestionViewController() = default;

void QuestionViewController::registerTypes() {
    BaseViewController::registerTypes();
    // The base registers first; this line adds the class under the composer contract's name so the
    // screen can be made by that name.
    registerType<QuestionViewController, BaseViewController>(QuestionComposerScreen::typeName(),
                                                             "BaseViewController");
}

void QuestionViewController::viewDidLoad() {
    QuestionFormViewController::viewDidLoad();
    setNavgationBar(QStringLiteral("下一步"));
    layoutForm();
    // On the first show, the timer made here is still set when viewWillAppear runs, so it is not
    // made twice; each disappearance clears it and the next appearance remakes it.
    initTimer();
    // Every change, also a text set from code, reaches the counter and the growth.
    questionTextView()->textChanged.connect(lifetime(), weakGuard(self(), [this] { questionTextChanged(); }));
}

void QuestionViewController::viewWillAppear(bool animated) {
    QuestionFormViewController::viewWillAppear(animated);
    // Back from step 2 the search runs again.
    if (!timer()) initTimer();
}

void QuestionViewController::viewWillDisappear(bool animated) {
    QuestionFormViewController::viewWillDisappear(animated);
    clearTimer();
}

void QuestionViewController::updateSendButtonState() {
    // Only the look follows the text: a dimmed button still calls sendButtonClick, which checks
    // textsPass itself.
    sendButton()->setAlpha(textReached() ? 1.0 : 0.5);
}

void QuestionViewController::roleBeganEditing() {
    // offerCustomRole sets edited_ before the delay starts, so the picker is offered at most once
    // per screen, even if it is dismissed.
    if (titleTextFiled()->text().isEmpty() && !edited_) offerCustomRole();
    QuestionFormViewController::roleBeganEditing();
}

Implemented QuestionViewController::scrollViewWillBeginDragging(UIScrollView&) {
    titleTextFiled()->resignFirstResponder();
    questionTextView()->resignFirstResponder();
    return Implemented::yes;
}

void QuestionViewController::offerCustomRole() {
    edited_ = true;
    MainQueue::after(
        kPickerDelay, weakGuard(self(), [this] {
            // Gone from the screen meanwhile (the user went back): nothing to offer.
            if (!viewIfLoaded() || !viewIfLoaded()->window()) return;
            // Still sliding out after a back: presented now, the picker would
            // outlive the editor over a screen that cannot take it away.
            auto* nav = navigationController();
            if (!nav || nav->topViewController().get() != this) return;
            CustomRoleScreen::presentFrom(
                *this,
                weakGuard(self(),
                          [this](const std::shared_ptr<RoleModel>& role) { customRoleConfirmed(role); }),
                weakGuard(self(), [this] { titleTextFiled()->becomeFirstResponder(); }));
        }));
}

void QuestionViewController::customRoleConfirmed(const std::shared_ptr<RoleModel>& role) {
    // A null role leaves the text as it was; focus returns to the field either way.
    if (role) titleTextFiled()->setText(role->roleName());
    titleTextFiled()->becomeFirstResponder();
    // A text set from code posts nothing: the counter follows here.
    changeTips(titleTextFiled()->text(), kRoleMax, kRoleTipFrom);
}

// Prefers the stored source; otherwise returns the controller just below this one in the stack, so
// [A, B, this] gives B. If this screen is the root or is not in the stack, the result is null.
std::shared_ptr<UIViewController> QuestionViewController::screenAskedFrom() const {
    if (auto source = sourceViewController()) return source;
    auto* nav = navigationController();
    if (!nav) return nullptr;
    const auto& stack = nav->viewControllers();
    const auto at =
        std::find_if(stack.begin(), stack.end(), [this](const auto& s) { return s.get() == this; });
    if (at == stack.begin() || at == stack.end()) return nullptr;
    return *(at - 1);
}

void QuestionViewController::sendButtonClick() {
    if (!textsPass()) return;
    view()->endEditing(true);
    auto [screen, step2] = NamedScreen<QuestionSecondStepScreen>::make();
    auto* nav = navigationController();
    // With no contract screen or no navigation controller, nothing is pushed and step 2 is never
    // filled.
    if (!step2 || !nav) return;
    step2->setQuestionTitle(titleTextFiled()->text());
    step2->setQuestion(questionTextView()->text());
    step2->setNewsId(newsId);
    step2->setWebLink(webLink);
    // Only a BaseViewController takes a source; any other screen is pushed without one.
    if (auto base = std::dynamic_pointer_cast<BaseViewController>(screen))
        base->setSourceViewController(screenAskedFrom());
    // A second tap while step 2 slides in pushes nothing.
    pushFromTop(screen);
}
