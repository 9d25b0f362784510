/*
 * Implements the shared base of the question editors. It builds the role field, a hairline, the
 * growing question field, a list of similar questions laid over the form and a counter on top, and
 * lays them out from the view's bounds. Edits arrive through notification observers filtered to
 * its own two fields and through the text delegate methods; each change recomputes readiness,
 * which subclasses show in updateSendButtonState. A user change to the question arms a search and
 * restarts a pause, and the repeating timer from initTimer fires the search once the pause runs
 * out; a serial number lets only the newest reply fill the list.
 */
#include "ask/QuestionFormViewController.h"

#include "api/client/APITools.h"
#include "api/records/QuestionModel.h"
#include "api/replies/SearchQuestionResult.h"
#include "api/requests/SearchQuestionParam.h"
#include "ask/cells/SimilarQuestionCell.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITableView.h"
#include "widgets/CustomTextView.h"
#include "widgets/Palette.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"
#include "widgets/UIBarButtonItemExtension.h"
#include "widgets/helpers/StringExtension.h"

#include <limits>

namespace {
constexpr CGFloat kFormRoleTop = 15;
constexpr CGFloat kFormRoleLeft = 15;
constexpr CGFloat kFormRoleRight = 20;
constexpr CGFloat kFormRoleHeight = 30;
constexpr CGFloat kFormRoleMargin = 10;
constexpr CGFloat kFormRuleHeight = 0.25;
constexpr CGFloat kFormQuestionSide = 20;
// The question field grows only when its fitted height lies strictly between 35 and 120; outside
// that band it keeps the last height it took.
constexpr CGFloat kFormQuestionMinGrow = 35;
constexpr CGFloat kFormQuestionMaxGrow = 120;
constexpr CGFloat kFormTipsGap = 2;
constexpr CGFloat kFormTipsRight = 5;
constexpr CGFloat kFormTipsHeight = 20;
constexpr CGFloat kFormListLineLeft = 15;
constexpr CGFloat kFormListLineHeight = 0.5;
constexpr CGFloat kFormFieldFont = 17;
constexpr float kFormToastTime = 0.2f;

}  // namespace

QuestionFormViewController::QuestionFormViewController() = default;

QuestionFormViewController::~QuestionFormViewController() {
    // A repeating timer keeps firing until it is invalidated, so the screen stops it as it goes.
    if (timer_) timer_->invalidate();
}

std::shared_ptr<QuestionFormViewController> QuestionFormViewController::formSelf() {
    // static_pointer_cast does no runtime check, and shared_from_this needs the screen to be held
    // by a shared_ptr before buildForm, the observers, the timer or a search use it.
    return std::static_pointer_cast<QuestionFormViewController>(shared_from_this());
}

void QuestionFormViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("提问"));
    // The fields are made before the observers are added, because each observer names one of them
    // as the only sender it listens to.
    buildForm();

    // Only this screen's own two fields: a field of another screen (a picker
    // above it, a search bar elsewhere) must not move this counter.
    auto& center = NotificationCenter::defaultCenter();
    // Each registration is tied to lifetime_, and each callback is wrapped by weakGuard over this
    // screen. The begin-editing observers show the counter, while the question's change observer
    // only arms the search (see questionChangedByUser).
    center.addObserver(lifetime_, UITextFieldTextDidBeginEditingNotification, titleTextFiled_,
                       weakGuard(formSelf(), [this](const Notification&) { roleBeganEditing(); }));
    center.addObserver(lifetime_, UITextFieldTextDidChangeNotification, titleTextFiled_,
                       weakGuard(formSelf(), [this](const Notification&) { roleChanged(); }));
    center.addObserver(lifetime_, UITextViewTextDidBeginEditingNotification, questionTextView_,
                       weakGuard(formSelf(), [this](const Notification&) { questionBeganEditing(); }));
    center.addObserver(lifetime_, UITextViewTextDidChangeNotification, questionTextView_,
                       weakGuard(formSelf(), [this](const Notification&) { questionChangedByUser(); }));
}

void QuestionFormViewController::buildForm() {
    auto me = formSelf();
    auto root = view();
    root->setBackgroundColor(palette::background());
    form_ = UIView::create(root->bounds());
    form_->setBackgroundColor(palette::background());
    root->addSubview(form_);

    titleTextFiled_ = UITextField::create();
    titleTextFiled_->setLeftView(UIView::create(CGRect(0, 0, kFormRoleMargin, kFormRoleHeight)));
    titleTextFiled_->setLeftViewMode(UITextFieldViewMode::always);
    titleTextFiled_->setFont(UIFont::systemFontOfSize(kFormFieldFont));
    titleTextFiled_->setPlaceholder(QStringLiteral("想问谁"));
    titleTextFiled_->setReturnKeyType(UIReturnKeyType::done);
    // The opener's questionTitle must be set before the view loads, because it is copied into the
    // field only here.
    titleTextFiled_->setText(questionTitle);
    titleTextFiled_->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(me));
    form_->addSubview(titleTextFiled_);

    rule_ = UIView::create();
    rule_->setBackgroundColor(palette::separator());
    form_->addSubview(rule_);

    questionTextView_ = CustomTextView::create();
    questionTextView_->setFont(UIFont::systemFontOfSize(kFormFieldFont));
    questionTextView_->setPlacehoder(QStringLiteral("问什么"));
    questionTextView_->setPlacehoderColor(palette::formPlaceholder());
    questionTextView_->setReturnKeyType(UIReturnKeyType::done);
    questionTextView_->setAlwaysBounceVertical(true);
    questionTextView_->setDelegate(std::static_pointer_cast<UITextViewDelegate>(me));
    form_->addSubview(questionTextView_);

    // The list lies above the form; the counter's band sits at the list's
    // top, so the rows begin under it.
    tableView_ = UITableView::create();
    tableView_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(me));
    tableView_->setTableDelegate(std::static_pointer_cast<UITableViewDelegate>(me));
    tableView_->setRowHeight(SimilarQuestionCell::kHeight);
    tableView_->setAlwaysBounceVertical(true);  // a drag of a short list still ends editing
    tableView_->setTableFooterView(UIView::create());
    // The inset starts at 2 + 20 = 22, the gap plus the counter's height; placeList recomputes it
    // once the real list top is known.
    tableView_->setContentInset(UIEdgeInsets{kFormTipsGap + kFormTipsHeight, 0, 0, 0});
    // Added to the root after form_, so the list draws over the form wherever their frames
    // overlap.
    root->addSubview(tableView_);

    listLine_ = UIView::create();
    listLine_->setBackgroundColor(palette::separator());
    root->addSubview(listLine_);

    tipsLabel_ = UILabel::create();
    tipsLabel_->setTextColor(palette::success());
    tipsLabel_->setTextAlignment(NSTextAlignment::right);
    // Added last, the label draws over the list; with interaction off, touches on its band fall
    // through to the rows beneath.
    tipsLabel_->setUserInteractionEnabled(false);
    root->addSubview(tipsLabel_);
}

void QuestionFormViewController::setNavgationBar(const QString& title) {
    // A 60 by 20 button with no content insets and its title pushed to the right; the fixed space
    // of -10 goes first among the right-hand items.
    sendButton_ = UIButton::create(CGRect(0, 0, 60, 20));
    sendButton_->setContentEdgeInsets(UIEdgeInsets());
    sendButton_->setTitle(title, UIControlState::normal);
    textstyle::inverseCallout().applyTitle(*sendButton_);
    sendButton_->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::right);
    sendButton_->addTarget(formSelf(), &QuestionFormViewController::sendButtonClick,
                           UIControlEvents(UIControlEvent::touchUpInside));
    navigationItem()->setRightBarButtonItems({UIBarButtonItemExtension::itemFixedSpaceWith(-10),
                                              UIBarButtonItem::createWithCustomView(sendButton_)});
}

void QuestionFormViewController::layoutFields() {
    // Worked for a width of 375 and the starting height of 40: the role field is at (15, 15), 340
    // by 30; the hairline is at y 45; the question field is at (20, 45.25), 335 by 40, ending at
    // 85.25; the counter is at y 87.25 and 370 wide.
    const CGRect b = view()->bounds();
    form_->setFrame(b);
    const CGFloat w = b.size.width;
    titleTextFiled_->setFrame(
        CGRect(kFormRoleLeft, kFormRoleTop, w - kFormRoleLeft - kFormRoleRight, kFormRoleHeight));
    rule_->setFrame(CGRect(kFormRoleLeft, titleTextFiled_->frame().maxY(), w - kFormRoleLeft - kFormRoleRight,
                           kFormRuleHeight));
    questionTextView_->setFrame(
        CGRect(kFormQuestionSide, rule_->frame().maxY(), w - 2 * kFormQuestionSide, questionHeight_));
    const CGFloat fieldBottom = questionTextView_->frame().maxY();
    tipsLabel_->setFrame(CGRect(0, fieldBottom + kFormTipsGap, w - kFormTipsRight, kFormTipsHeight));
}

void QuestionFormViewController::placeList(CGFloat listTop) {
    const CGRect b = view()->bounds();
    const CGFloat w = b.size.width;
    const CGFloat fieldBottom = questionTextView_->frame().maxY();
    if (listTop < 0) listTop = fieldBottom;
    tableView_->setFrame(CGRect(0, listTop, w, std::max<CGFloat>(0, b.size.height - listTop)));
    // Rows begin under the counter's band only where the list covers it.
    const CGFloat band = fieldBottom + kFormTipsGap + kFormTipsHeight - listTop;
    // With the default top, band is 2 + 20 = 22, so the rows start under the counter. A subclass
    // top of 200, with the field ending at 85.25, gives 107.25 − 200 < 0, which is clamped to no
    // inset.
    tableView_->setContentInset(UIEdgeInsets{std::max<CGFloat>(0, band), 0, 0, 0});
    listLine_->setFrame(CGRect(kFormListLineLeft, listTop, w - kFormListLineLeft, kFormListLineHeight));
}

void QuestionFormViewController::layoutForm() {
    if (!form_) return;
    layoutFields();
    placeList(-1);
}

void QuestionFormViewController::viewDidLayoutSubviews() {
    BaseViewController::viewDidLayoutSubviews();
    layoutForm();
}

void QuestionFormViewController::touchesBegan(const UITouches&, UIEvent*) {
    if (auto v = viewIfLoaded()) v->endEditing(true);
}

// ---- Counter and readiness

void QuestionFormViewController::changeTips(const QString& text, qint64 maxLength, qint64 minLength) {
    // Readiness is recomputed from both fields, whichever one changed: the role needs 1 to 15
    // words and the question 6 to 50, counted by wordCountOfString.
    const qint64 r = StringExtension::wordCountOfString(titleTextFiled_->text());
    const qint64 q = StringExtension::wordCountOfString(questionTextView_->text());
    textReached_ = r >= 1 && r <= kRoleMax && q >= kQuestionMin && q <= kQuestionMax;
    updateSendButtonState();
    const qint64 n = StringExtension::wordCountOfString(text);
    // The counter shows only near the limit, from 10 words of role and from 45 of question; below
    // that it is blanked.
    if (n < minLength) {
        tipsLabel_->setText(QString());
        return;
    }
    // For the question, 48 words reads "48/50" in the success colour and 52 reads "52/50" in the
    // warning colour.
    tipsLabel_->setTextColor(n > maxLength ? palette::warning() : palette::success());
    tipsLabel_->setText(Strings::format("%lu/%ld", n, maxLength));
}

// ---- Role field

void QuestionFormViewController::roleBeganEditing() {
    changeTips(titleTextFiled_->text(), kRoleMax, kRoleTipFrom);
}

void QuestionFormViewController::roleChanged() {
    changeTips(titleTextFiled_->text(), kRoleMax, kRoleTipFrom);
}

DelegateAnswer<bool> QuestionFormViewController::textFieldShouldReturn(UITextField& field) {
    field.resignFirstResponder();
    return true;
}

// ---- Question field

void QuestionFormViewController::questionBeganEditing() {
    changeTips(questionTextView_->text(), kQuestionMax, kQuestionTipFrom);
}

void QuestionFormViewController::questionChangedByUser() {
    // A lone line break (a return over the whole text) empties the field.
    if (questionTextView_->text() == QStringLiteral("\n")) {
        questionTextView_->setText(QString());
        view()->endEditing(true);
    }
    // A cleared or emptied question drops the shown matches at once. It returns before arming, and
    // updateTime also skips an empty question, so no search follows.
    if (questionTextView_->text().isEmpty()) {
        searchResults_.clear();
        tableView_->reloadData();
        return;
    }
    // Each change re-arms the search and restarts the pause, so steady typing keeps pushing the
    // search back until the user stops for the whole pause.
    canSearch_ = true;
    delayTime_ = 0;
}

void QuestionFormViewController::questionTextChanged() {
    changeTips(questionTextView_->text(), kQuestionMax, kQuestionTipFrom);
    // This is the fitted height at the field's current width. A need of 60 grows the field to 60
    // and lays the form out again; a need of 130 leaves the height where it was.
    const CGFloat needed =
        questionTextView_
            ->sizeThatFits(CGSize(questionTextView_->frame().size.width, std::numeric_limits<CGFloat>::max()))
            .height;
    if (needed > kFormQuestionMinGrow && needed < kFormQuestionMaxGrow && needed != questionHeight_) {
        questionHeight_ = needed;
        layoutForm();
    }
}

DelegateAnswer<bool> QuestionFormViewController::textView(UITextView& view, NSRange,
                                                          const QString& replacement) {
    if (replacement != QStringLiteral("\n")) return true;
    if (view.text().isEmpty()) return false;
    // The line break goes in and counts; the keyboard closes.
    view.resignFirstResponder();
    return true;
}

// ---- Similar questions

void QuestionFormViewController::initTimer() {
    if (timer_) timer_->invalidate();
    // Common mode: it keeps ticking while the list is dragged.
    timer_ = Timer::scheduled(kTick, weakGuard(formSelf(), [this](Timer&) { updateTime(); }),
                              {.repeats = true, .mode = RunLoopMode::Common, .owner = formSelf()});
}

void QuestionFormViewController::clearTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void QuestionFormViewController::updateTime() {
    // Five ticks of 0.1 make the 0.5 pause, so the search fires at the fifth tick after the last
    // edit; the 1e-9 slack lets a sum a hair short still count.
    delayTime_ += kTick;
    const QString title = titleTextFiled_->text();
    const QString question = questionTextView_->text();
    // The sum of ticks drifts below 0.5 by a hair at the fifth.
    if ((title.isEmpty() && searchNeedsRole()) || question.isEmpty() || delayTime_ < kPause - 1e-9 ||
        !canSearch_)
        return;
    searchQuestionWithTile(title, question);
    delayTime_ = 0;
    canSearch_ = false;
}

void QuestionFormViewController::searchQuestionWithTile(const QString& title, const QString& question) {
    // Every request takes a new serial, and each reply compares it with the latest, so only the
    // newest search's reply or failure touches the list.
    const quint64 serial = ++searchSerial_;
    APITools::searchQuestionWithParam(
        SearchQuestionParam::paramWithTitle(title, question),
        weakGuard(formSelf(),
                  [this, serial](const std::shared_ptr<SearchQuestionResult>& result) {
                      // A slow reply to an older text must not replace newer results.
                      if (serial != searchSerial_ || !result || !result->success()) return;
                      searchResults_.clear();
                      for (const auto& q : result->data)
                          if (q) searchResults_.append(q);
                      tableView_->reloadData();
                  }),
        weakGuard(formSelf(), [this, serial](const Error&) {
            if (serial != searchSerial_) return;
            searchResults_.clear();
            tableView_->reloadData();
        }));
}

qint64 QuestionFormViewController::numberOfRowsInSection(UITableView&, qint64) {
    return searchResults_.size();
}

std::shared_ptr<UITableViewCell> QuestionFormViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<SimilarQuestionCell>(
        table.dequeueReusableCell(SimilarQuestionCell::identifier()));
    // A fresh cell is made when none can be reused or the reused one is not a SimilarQuestionCell.
    if (!cell) cell = SimilarQuestionCell::create();
    cell->setQuestion(searchResults_.value(indexPath.row()));
    return cell;
}

DelegateAnswer<CGFloat> QuestionFormViewController::heightForRowAtIndexPath(UITableView&, const IndexPath&) {
    return SimilarQuestionCell::kHeight;
}

Implemented QuestionFormViewController::didSelectRowAtIndexPath(UITableView& table,
                                                                const IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    const auto chosen = searchResults_.value(indexPath.row());
    if (!chosen) return Implemented::yes;
    view()->endEditing(true);
    questionTextView_->setText(chosen->question);
    return Implemented::yes;
}

// ---- Checks

void QuestionFormViewController::showTip(const QString& message) {
    TipLabel::showToastWithMessage(message, kFormToastTime, TipLabel::locationMiddle);
}

bool QuestionFormViewController::textsPass() {
    const QString role = titleTextFiled_->text();
    const QString question = questionTextView_->text();
    const qint64 r = StringExtension::wordCountOfString(role);
    const qint64 q = StringExtension::wordCountOfString(question);
    QString failure;
    // The first failing check wins, in this order: role empty, question empty, question under 6
    // words, role over 15, question over 50. So a 20-word role with a 3-word question gets the
    // "请不要灌水哦" toast, not the role one.
    if (role.isEmpty())
        failure = QStringLiteral("采访对象不能为空");
    else if (question.isEmpty())
        failure = QStringLiteral("您的提问不能为空");
    else if (q < kQuestionMin)
        failure = QStringLiteral("请不要灌水哦");
    else if (r > kRoleMax)
        failure = Strings::format("采访对象不能大于%d字", kRoleMax);
    else if (q > kQuestionMax)
        failure = Strings::format("您的提问不能大于%d字", kQuestionMax);
    if (failure.isEmpty()) return true;
    showTip(failure);
    return false;
}
