/*
 * Builds a one-screen question editor on top of QuestionFormViewController. The screen adds a tick
 * box for inviting users and three category buttons, and the button titles come from the server.
 * viewDidLoad must first create the controls in buildOptions and only then lay them out, because
 * layoutForm does nothing until the tick box exists. The send button turns active once the text is
 * long enough and one category is selected. Publishing sends a QuestionSaveParam. A success then
 * stores the result, may open the invitation popup, announces the post and updates the question
 * count, which leads back to the screen the user came from. A refusal or a network error
 * re-enables the send button.
 */
#include "ask/earlier/QuestionViewControllerBack.h"

#include "api/client/APITools.h"
#include "api/records/PropertyModel.h"
#include "api/records/UserModel.h"
#include "api/replies/QuestionCategoryListResult.h"
#include "api/replies/QuestionSaveResult.h"
#include "api/replies/SysResponse.h"
#include "api/requests/BaseParam.h"
#include "api/requests/QuestionSaveParam.h"
#include "ask/InviteLogin.h"
#include "ask/NewQuestionShare.h"
#include "ask/QuestionPostOutcome.h"
#include "ask/QuestionSuccessViewController.h"
#include "ask/earlier/InvitationViewController.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "shell/AppDelegate.h"
#include "shell/contracts/ShareClients.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/CustomTextView.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"
#include "widgets/UIViewExtension.h"

#include <algorithm>

namespace {
// Horizontal and vertical spacing for the tick box and the category row below the question field.
constexpr CGFloat kEditorCheckLeft = 15;
constexpr CGFloat kEditorCheckInset = 10;
constexpr CGFloat kEditorOptionGap = 5;
constexpr CGFloat kEditorListGap = 5;
// The counter's band under the question field: 2 below it, 20 high.
constexpr CGFloat kEditorTipsCentre = 2 + 10;
}  // namespace

// The constructor is protected, so every instance is shared-owned, which self() and the weakGuard
// callbacks rely on.
std::shared_ptr<QuestionViewControllerBack> QuestionViewControllerBack::create() {
    return std::shared_ptr<QuestionViewControllerBack>(new QuestionViewControllerBack());
}

QuestionViewControllerBack::QuestionViewControllerBack() = default;
QuestionViewControllerBack::~QuestionViewControllerBack() = default;

// Registers the base type first, then this type under its name with the base as its parent.
void QuestionViewControllerBack::registerTypes() {
    BaseViewController::registerTypes();
    registerType<QuestionViewControllerBack, BaseViewController>("QuestionViewControllerBack",
                                                                 "BaseViewController");
}

void QuestionViewControllerBack::viewDidLoad() {
    QuestionFormViewController::viewDidLoad();
    // buildOptions must run before layoutForm so that layoutForm gets past its early return, and
    // the category fetch then fills buttons that already exist.
    setNavgationBar(QStringLiteral("发布"));
    buildOptions();
    layoutForm();
    getQuestionCategoryList();
    // It runs for as long as the screen exists.
    initTimer();
}

void QuestionViewControllerBack::buildOptions() {
    // The buttons' targets are wired through the shared self, not through this.
    auto me = self();
    checkButton_ = UIButton::create();
    checkButton_->setImage(PictureOrPlaceholder::named(QStringLiteral("checkbox_default"), CGSize(20, 20)),
                           UIControlState::normal);
    checkButton_->setImage(PictureOrPlaceholder::named(QStringLiteral("checkbox_selected"), CGSize(20, 20)),
                           UIControlState::selected);
    checkButton_->setImageEdgeInsets(
        UIEdgeInsets{kEditorCheckInset, kEditorCheckInset, kEditorCheckInset, kEditorCheckInset});
    checkButton_->setAdjustsImageWhenHighlighted(false);
    // The box starts ticked only for a user who is already logged in.
    checkButton_->setSelected(AppDelegate::isLogin());
    checkButton_->addTarget(me, &QuestionViewControllerBack::checkButtonClick,
                            UIControlEvents(UIControlEvent::touchUpInside));
    form()->addSubview(checkButton_);

    checkLabel_ = UILabel::create();
    checkLabel_->setText(QStringLiteral("邀请带盐人回复"));
    textstyle::lightCallout().apply(*checkLabel_);
    form()->addSubview(checkLabel_);

    // Both images are made once, and all three category buttons share them.
    const UIImage unselected = PictureOrPlaceholder::named(QStringLiteral("question_inv_unselected"),
                                                           CGSize(kOptionWidth, kOptionHeight));
    const UIImage selected = PictureOrPlaceholder::named(QStringLiteral("question_inv_selected"),
                                                         CGSize(kOptionWidth, kOptionHeight));
    for (auto& button : optionButtons_) {
        button = UIButton::create();
        button->setBackgroundImage(unselected, UIControlState::normal);
        button->setBackgroundImage(selected, UIControlState::selected);
        button->setTitleColor(palette::faint(), UIControlState::normal);
        button->setTitleColor(palette::accent(), UIControlState::selected);
        button->titleLabel()->setFont(textfont::body());
        button->setAdjustsImageWhenHighlighted(false);
        button->setHidden(true);  // until the categories arrive
        button->addTarget(me, &QuestionViewControllerBack::selectedButtonClick,
                          UIControlEvents(UIControlEvent::touchUpInside));
        form()->addSubview(button);
    }
}

void QuestionViewControllerBack::layoutForm() {
    // Returns until the form and the tick box exist, so that a layout pass before buildOptions has
    // run cannot dereference null controls.
    if (!form() || !checkButton_) return;
    layoutFields();
    const CGFloat w = view()->bounds().size.width;
    // This is the vertical centre of the counter band under the question field, 12 points below
    // the field's bottom edge. The 40-point tick box is centred on it, so its top sits at
    // tipsCentre - 20.
    const CGFloat tipsCentre = questionTextView()->frame().maxY() + kEditorTipsCentre;
    checkButton_->setFrame(CGRect(kEditorCheckLeft, tipsCentre - kCheckSide / 2, kCheckSide, kCheckSide));
    const CGFloat labelWidth = checkLabel_->sizeThatFits(CGSize(w, kCheckSide)).width;
    checkLabel_->setFrame(
        CGRect(checkButton_->frame().maxX(), checkButton_->frame().minY(), labelWidth, kCheckSide));
    // Splits the width that is left into four equal gaps. With w = 375 the gap is (375 - 3 × 90) /
    // 4 = 26.25, so the buttons start at 26.25, 142.5 and 258.75, and the last one ends 26.25 from
    // the right edge.
    const CGFloat x = (w - kCategories * kOptionWidth) / 4;
    const CGFloat top = checkButton_->frame().maxY() + kEditorOptionGap;
    for (int i = 0; i < kCategories; ++i)
        optionButtons_[size_t(i)]->setFrame(
            CGRect(x + (x + kOptionWidth) * i, top, kOptionWidth, kOptionHeight));
    // Below the controls, so that every one of them takes its taps.
    placeList(top + kOptionHeight + kEditorListGap);
}

void QuestionViewControllerBack::viewDidAppear(bool animated) {
    QuestionFormViewController::viewDidAppear(animated);
    // Puts the cursor in the role field unless honorView() returns a view.
    if (!honorView()) titleTextFiled()->becomeFirstResponder();
}

// Hides the keyboard only when the question view is being edited; the role field keeps focus.
Implemented QuestionViewControllerBack::scrollViewWillBeginDragging(UIScrollView&) {
    questionTextView()->resignFirstResponder();
    return Implemented::yes;
}

// With zero sections the table never asks for rows, so any similar questions that were fetched
// stay off screen.
DelegateAnswer<qint64> QuestionViewControllerBack::numberOfSectionsInTableView(UITableView&) {
    return 0;
}

void QuestionViewControllerBack::questionChangedByUser() {
    QuestionFormViewController::questionChangedByUser();
    // Nothing watches the text here: the counter and the growth follow the user.
    questionTextChanged();
}

// ---- Categories

void QuestionViewControllerBack::getQuestionCategoryList() {
    // A failed request or a failed reply leaves every category button hidden. The user then cannot
    // pick a category, and sendButtonClick stops with the category tip.
    APITools::QuestionCategoryListWithParam(
        BaseParam::param(),
        weakGuard(self(),
                  [this](const std::shared_ptr<QuestionCategoryListResult>& result) {
                      if (!result || !result->success()) return;
                      QList<std::shared_ptr<PropertyModel>> categories;
                      // Null entries are dropped before the list is indexed. For example, five
                      // categories with one null among them leave four, and only the first three
                      // become buttons. Two categories would leave the third button hidden.
                      for (const auto& c : result->data)
                          if (c) categories.append(c);
                      const qsizetype n = std::min<qsizetype>(categories.size(), kCategories);
                      for (qsizetype i = 0; i < n; ++i) {
                          const auto& button = optionButtons_[size_t(i)];
                          button->setTitle(categories.at(i)->category, UIControlState::normal);
                          // Attaches the model to the button so that sendButtonClick can read its
                          // id back as the question's property.
                          UIViewExtension::setObject(*button, categories.at(i));
                          button->setHidden(false);
                      }
                  }),
        APITools::ignoreFailure());
}

void QuestionViewControllerBack::selectedButtonClick(UIControl& sender) {
    auto tapped = std::dynamic_pointer_cast<UIButton>(sender.shared_from_this());
    if (!tapped) return;
    // The previous selection is toggled before the tapped button. Tapping A and then B leaves only
    // B selected. Tapping A a second time toggles A off and then on again, so it stays selected,
    // and a category can never be cleared.
    if (selectedButton_) selectedButton_->setSelected(!selectedButton_->isSelected());
    tapped->setSelected(!tapped->isSelected());
    selectedButton_ = tapped;
    updateSendButtonState();
}

void QuestionViewControllerBack::updateSendButtonState() {
    // The title turns to the background colour only when the text has reached its minimum and a
    // category is selected. Otherwise it stays faint, but the button is not disabled.
    const bool ready = textReached() && selectedButton_ && selectedButton_->isSelected();
    sendButton()->setTitleColor(ready ? palette::background() : palette::faint(), UIControlState::normal);
}

// ---- The tick box

void QuestionViewControllerBack::checkButtonClick() {
    // A logged-in user toggles the box directly. Anyone else gets the login offer, and the toggle
    // runs only through the callback passed to it, guarded by the screen's lifetime.
    if (AppDelegate::isLogin()) {
        checkButton_->setSelected(!checkButton_->isSelected());
        return;
    }
    InviteLogin::offer(self(), {},
                       weakGuard(self(), [this] { checkButton_->setSelected(!checkButton_->isSelected()); }));
}

// ---- Publishing

void QuestionViewControllerBack::restoreSendButton() {
    // Undoes the "publishing" state that sendButtonClick sets. It is shared by the refusal, error
    // and completion paths.
    sendButton()->setTitle(QStringLiteral("发布"), UIControlState::normal);
    sendButton()->setEnabled(true);
}

void QuestionViewControllerBack::sendButtonClick() {
    // The text checks come first, then the category. Both return before any state changes, so the
    // send button stays enabled.
    if (!textsPass()) return;
    if (!selectedButton_ || !selectedButton_->isSelected()) return showTip(QStringLiteral("请选择类别"));

    // Ends editing on the whole view before the texts are read and the keyboard goes away.
    view()->endEditing(true);
    const QString role = titleTextFiled()->text();
    const QString question = questionTextView()->text();
    // The param is rebuilt on every attempt from the current field texts, with an empty third
    // argument and false.
    param_ = QuestionSaveParam::paramWithTitle(role, question, QString(), false);
    param_->newsid = newsId;
    param_->webLink = webLink;
    // Decided per attempt: a user who signed in since the last try is not anonymous.
    anonymity_ = !AppDelegate::isLogin();
    TipLabel::showToastWithMessage(QStringLiteral("正在发布中"), 0.26f, TipLabel::locationMiddle);
    sendButton()->setTitle(QStringLiteral("发布中..."), UIControlState::normal);
    // Disabled until a reply or an error arrives, which stops a double tap from posting twice.
    sendButton()->setEnabled(false);

    auto user = AppDelegate::user();
    // Without a user the ids are sent empty rather than skipped.
    param_->userid = user ? user->userid : QString();
    // Reads back the model attached in getQuestionCategoryList. A button that has no model gives
    // an empty property.
    auto category = std::static_pointer_cast<PropertyModel>(UIViewExtension::object(*selectedButton_));
    param_->property = category ? category->id : QString();

    // Copied by value so that the completion uses this attempt's anonymity even if the screen has
    // gone by then.
    const bool anonymous = anonymity_;
    // Every step that touches this is wrapped in weakGuard on self(). The completion below
    // therefore holds no strong reference to the screen, and its unwrapped steps still run after
    // the screen has gone.
    auto refused = weakGuard(self(), [this](const std::shared_ptr<QuestionSaveResult>& result) {
        restoreSendButton();
        QuestionPostOutcome::toastRefusal(result);
    });
    auto sent = weakGuard(
        self(), [this](const std::shared_ptr<QuestionSaveResult>& result) { questionResult_ = result; });
    auto invite = weakGuard(
        self(), [this](const std::shared_ptr<QuestionSaveResult>& result) { offerInvitation(result); });
    auto back = weakGuard(self(), [this] { returnToSource(); });
    auto backAndDone = weakGuard(self(), [this] {
        returnToSource();
        makeSuccessVC();
    });
    auto done = weakGuard(self(), [this] { restoreSendButton(); });
    APITools::QuestionSaveWithParam(
        param_,
        [refused, sent, invite, back, backAndDone, done,
         anonymous](const std::shared_ptr<QuestionSaveResult>& result) {
            // A null result counts as a refusal: the button comes back and the refusal toast
            // shows.
            if (!result || !result->success()) {
                refused(result);
                return;
            }
            // Whatever became of the screen: the id is kept, so a later login
            // merges it, and the lists hear of the new question.
            sent(result);
            // Only anonymous posts have their id saved in the home cache.
            if (anonymous) HomeCacheTool::saveQuestionId(result->questionid);
            // Runs after the result is stored, so that a later share from the success screen can
            // find questionResult_.
            invite(result);
            QuestionPostOutcome::announceSent();
            // The first callback returns to the source on a later main-queue turn. The second
            // returns at once and then builds the success screen.
            HomeCacheTool::addQuestCountWithDefaultBlock([back] { MainQueue::async(back); }, backAndDone);
            // Restores the send button even though the screen is usually being left by this point.
            done();
        },
        weakGuard(self(), [this](const Error&) { restoreSendButton(); }));
}

void QuestionViewControllerBack::offerInvitation(const std::shared_ptr<QuestionSaveResult>& result) {
    // Nothing is offered unless the tick box is ticked at the moment the post succeeds.
    if (!checkButton_->isSelected()) return;
    auto invitation = InvitationViewController::create();
    invitation->questionResult = result;
    invitation->roleName = titleTextFiled()->text();
    // The stack as it is now: by the time the popup closes the editor has
    // already returned to where asking began.
    std::weak_ptr<UINavigationController> stack;
    // Kept as a weak reference, so the popup does not keep the stack alive. If the stack has gone,
    // closing the popup does nothing.
    if (auto* nav = navigationController())
        stack = std::dynamic_pointer_cast<UINavigationController>(nav->shared_from_this());
    invitation->dismissBlock = [stack] {
        if (auto nav = stack.lock()) nav->popToRootViewControllerAnimated(true);
    };
    // Presented without animation.
    present(invitation, false);
}

void QuestionViewControllerBack::returnToSource() {
    QuestionPostOutcome::popToSourceOrRoot(*this);
}

// Builds a success screen. Its "again" callback dismisses it and clears both fields if this screen
// is still alive. Its "look" callback pops to the root. Its share callback sends the current texts
// and the stored reply's id, photo and role id.
void QuestionViewControllerBack::makeSuccessVC() {
    auto posted = QuestionSuccessViewController::create();
    posted->againBlock = [ifAlive = weakGuard(self(), [this] {
                              titleTextFiled()->setText(QString());
                              questionTextView()->setText(QString());
                          })](const std::shared_ptr<QuestionSuccessViewController>& screen) {
        if (screen) screen->dismiss(true);
        ifAlive();
    };
    posted->lookQuestionBlock =
        weakGuard(self(), [this](const std::shared_ptr<QuestionSuccessViewController>&) {
            if (navigationController()) navigationController()->popToRootViewControllerAnimated(true);
        });
    posted->selectedClitenTypeBlock = weakGuard(
        self(), [this](const std::shared_ptr<QuestionSuccessViewController>& screen, quint64 clientType) {
            const QString platform = ShareClients::platformOfClientType(clientType);
            // A client type that maps to no platform shares nothing.
            if (platform.isEmpty()) return;
            // If no reply is stored, the reply's id, photo URL and role id are sent as empty
            // strings.
            const auto& reply = questionResult_;
            NewQuestionShare::share(
                self(), screen,
                {platform, titleTextFiled()->text(), questionTextView()->text(),
                 reply ? reply->questionid : QString(), reply ? reply->photourl() : QString(),
                 reply ? reply->virtual_role_id : QString()});
        });
    // Made and kept, not shown.
    successVC_ = posted;
}
