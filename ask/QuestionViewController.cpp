#include "ask/QuestionViewController.h"

#include "api/client/APITools.h"
#include "api/records/QuestionModel.h"
#include "api/records/RoleModel.h"
#include "api/replies/SearchQuestionResult.h"
#include "api/requests/SearchQuestionParam.h"
#include "ask/SimilarQuestionCell.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITableView.h"
#include "shell/CustomRoleScreen.h"
#include "shell/QuestionSecondStepScreen.h"
#include "widgets/CustomTextView.h"
#include "widgets/TipLabel.h"
#include "widgets/UIBarButtonItemExtension.h"
#include "widgets/helpers/StringExtension.h"

#include <limits>

namespace {
constexpr CGFloat kRoleTop = 15;
constexpr CGFloat kRoleLeft = 15;
constexpr CGFloat kRoleRight = 20;
constexpr CGFloat kRoleHeight = 30;
constexpr CGFloat kRoleMargin = 10;
constexpr CGFloat kRuleHeight = 0.25;
constexpr CGFloat kQuestionSide = 20;
constexpr CGFloat kQuestionMinGrow = 35;
constexpr CGFloat kQuestionMaxGrow = 120;
constexpr CGFloat kTipsGap = 2;
constexpr CGFloat kTipsRight = 5;
constexpr CGFloat kTipsHeight = 20;
constexpr CGFloat kListLineLeft = 15;
constexpr CGFloat kListLineHeight = 0.5;
constexpr CGFloat kFieldFont = 17;
constexpr float kToastTime = 0.2f;

UIColor ruleColour() { return UIColor::colorWithWhite(170 / 255.0, 0.5); }
UIColor listLineColour() { return UIColor::lightGrayColor().colorWithAlphaComponent(0.5); }
UIColor placeholderColour() { return UIColor::colorWithRed(204 / 255.0, 199 / 255.0, 205 / 255.0); }
UIColor tipsGreen() { return UIColor::colorWithRed(0, 1, 0); }
UIColor tipsRed() { return UIColor::colorWithRed(1, 0, 0); }
}  // namespace

std::shared_ptr<QuestionViewController> QuestionViewController::create() {
    return std::shared_ptr<QuestionViewController>(new QuestionViewController());
}

QuestionViewController::QuestionViewController() = default;

QuestionViewController::~QuestionViewController() {
    if (timer_) timer_->invalidate();
}

void QuestionViewController::registerTypes() {
    BaseViewController::registerTypes();
    registerType<QuestionViewController, BaseViewController>("QuestionViewController", "BaseViewController");
}

std::shared_ptr<QuestionViewController> QuestionViewController::self() {
    return std::static_pointer_cast<QuestionViewController>(shared_from_this());
}

void QuestionViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("提问"));
    buildForm();
    setNavgationBar();
    initTimer();

    // Only this screen's own two fields: a field of a screen above it (the
    // custom role picker) must not move this counter.
    auto me = self();
    std::weak_ptr<QuestionViewController> weak = me;
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(lifetime_, UITextFieldTextDidBeginEditingNotification, titleTextFiled_,
                       [weak](const Notification&) {
                           if (auto s = weak.lock()) s->roleBeganEditing();
                       });
    center.addObserver(lifetime_, UITextFieldTextDidChangeNotification, titleTextFiled_,
                       [weak](const Notification&) {
                           if (auto s = weak.lock()) s->roleChanged();
                       });
    center.addObserver(lifetime_, UITextViewTextDidBeginEditingNotification, questionTextView_,
                       [weak](const Notification&) {
                           if (auto s = weak.lock()) s->questionBeganEditing();
                       });
    center.addObserver(lifetime_, UITextViewTextDidChangeNotification, questionTextView_,
                       [weak](const Notification&) {
                           if (auto s = weak.lock()) s->questionChangedByUser();
                       });
    // Every change, also a text set from code, reaches the counter and the growth.
    questionTextView_->textChanged.connect(lifetime_, [weak] {
        if (auto s = weak.lock()) s->questionTextChanged();
    });
}

void QuestionViewController::buildForm() {
    auto me = self();
    auto root = view();
    root->setBackgroundColor(UIColor::whiteColor());
    form_ = UIView::create(root->bounds());
    form_->setBackgroundColor(UIColor::whiteColor());
    root->addSubview(form_);

    titleTextFiled_ = UITextField::create();
    titleTextFiled_->setLeftView(UIView::create(CGRect(0, 0, kRoleMargin, kRoleHeight)));
    titleTextFiled_->setLeftViewMode(UITextFieldViewMode::always);
    titleTextFiled_->setFont(UIFont::systemFontOfSize(kFieldFont));
    titleTextFiled_->setPlaceholder(QStringLiteral("想问谁"));
    titleTextFiled_->setReturnKeyType(UIReturnKeyType::done);
    titleTextFiled_->setText(questionTitle);
    titleTextFiled_->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(me));
    form_->addSubview(titleTextFiled_);

    rule_ = UIView::create();
    rule_->setBackgroundColor(ruleColour());
    form_->addSubview(rule_);

    questionTextView_ = CustomTextView::create();
    questionTextView_->setFont(UIFont::systemFontOfSize(kFieldFont));
    questionTextView_->setPlacehoder(QStringLiteral("问什么"));
    questionTextView_->setPlacehoderColor(placeholderColour());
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
    tableView_->setContentInset(UIEdgeInsets{kTipsGap + kTipsHeight, 0, 0, 0});
    root->addSubview(tableView_);

    listLine_ = UIView::create();
    listLine_->setBackgroundColor(listLineColour());
    root->addSubview(listLine_);

    tipsLabel_ = UILabel::create();
    tipsLabel_->setTextColor(tipsGreen());
    tipsLabel_->setTextAlignment(NSTextAlignment::right);
    tipsLabel_->setUserInteractionEnabled(false);
    root->addSubview(tipsLabel_);
    layoutForm();
}

void QuestionViewController::setNavgationBar() {
    sendButton_ = UIButton::create(CGRect(0, 0, 60, 20));
    sendButton_->setContentEdgeInsets(UIEdgeInsets());
    sendButton_->setTitle(QStringLiteral("下一步"), UIControlState::normal);
    sendButton_->setTitleColor(UIColor::whiteColor(), UIControlState::normal);
    sendButton_->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    sendButton_->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::right);
    sendButton_->addTarget(self(), &QuestionViewController::sendButtonClick, UIControlEvent::touchUpInside);
    navigationItem()->setRightBarButtonItems(
        {UIBarButtonItemExtension::itemFixedSpaceWith(-10), UIBarButtonItem::createWithCustomView(sendButton_)});
}

void QuestionViewController::layoutForm() {
    if (!form_) return;
    const CGRect b = view()->bounds();
    form_->setFrame(b);
    const CGFloat w = b.size.width;
    titleTextFiled_->setFrame(CGRect(kRoleLeft, kRoleTop, w - kRoleLeft - kRoleRight, kRoleHeight));
    rule_->setFrame(CGRect(kRoleLeft, titleTextFiled_->frame().maxY(), w - kRoleLeft - kRoleRight, kRuleHeight));
    questionTextView_->setFrame(
        CGRect(kQuestionSide, rule_->frame().maxY(), w - 2 * kQuestionSide, questionHeight_));
    const CGFloat listTop = questionTextView_->frame().maxY();
    tableView_->setFrame(CGRect(0, listTop, w, std::max<CGFloat>(0, b.size.height - listTop)));
    listLine_->setFrame(CGRect(kListLineLeft, listTop, w - kListLineLeft, kListLineHeight));
    tipsLabel_->setFrame(CGRect(0, listTop + kTipsGap, w - kTipsRight, kTipsHeight));
}

void QuestionViewController::viewDidLayoutSubviews() {
    BaseViewController::viewDidLayoutSubviews();
    layoutForm();
}

void QuestionViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Back from step 2 the search runs again.
    if (!timer_) initTimer();
}

void QuestionViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    clearTimer();
}

void QuestionViewController::touchesBegan(const UITouches&, UIEvent*) {
    if (auto v = viewIfLoaded()) v->endEditing(true);
}

// ---- Counter and readiness

void QuestionViewController::changeTips(const QString& text, qint64 maxLength, qint64 minLength) {
    const qint64 r = StringExtension::wordCountOfString(titleTextFiled_->text());
    const qint64 q = StringExtension::wordCountOfString(questionTextView_->text());
    textReached_ = r >= 1 && r <= kRoleMax && q >= 6 && q <= kQuestionMax;
    updateSendButtonState();
    const qint64 n = StringExtension::wordCountOfString(text);
    if (n < minLength) {
        tipsLabel_->setText(QString());
        return;
    }
    tipsLabel_->setTextColor(n > maxLength ? tipsRed() : tipsGreen());
    tipsLabel_->setText(Strings::format("%lu/%ld", n, maxLength));
}

void QuestionViewController::updateSendButtonState() { sendButton_->setAlpha(textReached_ ? 1.0 : 0.5); }

// ---- Role field

void QuestionViewController::roleBeganEditing() {
    if (titleTextFiled_->text().isEmpty() && !edited_) offerCustomRole();
    changeTips(titleTextFiled_->text(), kRoleMax, kRoleTipFrom);
}

void QuestionViewController::roleChanged() { changeTips(titleTextFiled_->text(), kRoleMax, kRoleTipFrom); }

DelegateAnswer<bool> QuestionViewController::textFieldShouldReturn(UITextField& field) {
    field.resignFirstResponder();
    return true;
}

void QuestionViewController::offerCustomRole() {
    edited_ = true;
    auto screen = TypeRegistry::create<UIViewController>(CustomRoleScreen::typeName());
    auto* custom = dynamic_cast<CustomRoleScreen*>(screen.get());
    if (!custom) return;
    std::weak_ptr<QuestionViewController> weak = self();
    custom->setConfirmHandler([weak](const std::shared_ptr<RoleModel>& role) {
        if (auto me = weak.lock()) me->customRoleConfirmed(role);
    });
    custom->setBackHandler([weak] {
        if (auto me = weak.lock()) me->titleTextFiled_->becomeFirstResponder();
    });
    screen->setModalPresentationStyle(UIModalPresentationStyle::overCurrentContext);
    MainQueue::after(kPickerDelay, [weak, screen] {
        auto me = weak.lock();
        // Gone from the screen meanwhile (the user went back): nothing to offer.
        if (!me || !me->viewIfLoaded() || !me->viewIfLoaded()->window()) return;
        me->present(screen, true);
    });
}

void QuestionViewController::customRoleConfirmed(const std::shared_ptr<RoleModel>& role) {
    if (role) titleTextFiled_->setText(role->roleName());
    titleTextFiled_->becomeFirstResponder();
    // A text set from code posts nothing: the counter follows here.
    changeTips(titleTextFiled_->text(), kRoleMax, kRoleTipFrom);
}

// ---- Question field

void QuestionViewController::questionBeganEditing() {
    changeTips(questionTextView_->text(), kQuestionMax, kQuestionTipFrom);
}

void QuestionViewController::questionChangedByUser() {
    // A lone line break (a return over the whole text) empties the field.
    if (questionTextView_->text() == QStringLiteral("\n")) {
        questionTextView_->setText(QString());
        view()->endEditing(true);
    }
    if (questionTextView_->text().isEmpty()) {
        searchResults_.clear();
        tableView_->reloadData();
        return;
    }
    canSearch_ = true;
    delayTime_ = 0;
}

void QuestionViewController::questionTextChanged() {
    changeTips(questionTextView_->text(), kQuestionMax, kQuestionTipFrom);
    const CGFloat needed =
        questionTextView_->sizeThatFits(CGSize(questionTextView_->frame().size.width,
                                               std::numeric_limits<CGFloat>::max()))
            .height;
    if (needed > kQuestionMinGrow && needed < kQuestionMaxGrow && needed != questionHeight_) {
        questionHeight_ = needed;
        layoutForm();
    }
}

DelegateAnswer<bool> QuestionViewController::textView(UITextView& view, NSRange, const QString& replacement) {
    if (replacement != QStringLiteral("\n")) return true;
    if (view.text().isEmpty()) return false;
    // The line break goes in and counts; the keyboard closes.
    view.resignFirstResponder();
    return true;
}

Implemented QuestionViewController::scrollViewWillBeginDragging(UIScrollView&) {
    titleTextFiled_->resignFirstResponder();
    questionTextView_->resignFirstResponder();
    return Implemented::yes;
}

// ---- Similar questions

void QuestionViewController::initTimer() {
    if (timer_) timer_->invalidate();
    std::weak_ptr<QuestionViewController> weak = self();
    // Common mode: it keeps ticking while the list is dragged.
    timer_ = Timer::scheduled(
        kTick,
        [weak](Timer&) {
            if (auto me = weak.lock()) me->updateTime();
        },
        {.repeats = true, .mode = RunLoopMode::Common, .owner = weak});
}

void QuestionViewController::clearTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void QuestionViewController::updateTime() {
    delayTime_ += kTick;
    const QString title = titleTextFiled_->text();
    const QString question = questionTextView_->text();
    // The sum of ticks drifts below 0.5 by a hair at the fifth.
    if (!title.isEmpty() && !question.isEmpty() && delayTime_ >= kPause - 1e-9 && canSearch_) {
        searchQuestionWithTile(title, question);
        delayTime_ = 0;
        canSearch_ = false;
    }
}

void QuestionViewController::searchQuestionWithTile(const QString& title, const QString& question) {
    const quint64 serial = ++searchSerial_;
    std::weak_ptr<QuestionViewController> weak = self();
    APITools::searchQuestionWithParam(
        SearchQuestionParam::paramWithTitle(title, question),
        [weak, serial](const std::shared_ptr<SearchQuestionResult>& result) {
            auto me = weak.lock();
            // A slow reply to an older text must not replace newer results.
            if (!me || serial != me->searchSerial_ || !result || !result->success()) return;
            me->searchResults_.clear();
            for (const auto& q : result->data)
                if (q) me->searchResults_.append(q);
            me->tableView_->reloadData();
        },
        [weak, serial](const Error&) {
            auto me = weak.lock();
            if (!me || serial != me->searchSerial_) return;
            me->searchResults_.clear();
            me->tableView_->reloadData();
        });
}

qint64 QuestionViewController::numberOfRowsInSection(UITableView&, qint64) { return searchResults_.size(); }

std::shared_ptr<UITableViewCell> QuestionViewController::cellForRowAtIndexPath(UITableView& table,
                                                                               const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<SimilarQuestionCell>(
        table.dequeueReusableCell(SimilarQuestionCell::identifier()));
    if (!cell) cell = SimilarQuestionCell::create();
    cell->setQuestion(searchResults_.value(indexPath.row()));
    return cell;
}

DelegateAnswer<CGFloat> QuestionViewController::heightForRowAtIndexPath(UITableView&, const IndexPath&) {
    return SimilarQuestionCell::kHeight;
}

Implemented QuestionViewController::didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    const auto chosen = searchResults_.value(indexPath.row());
    if (!chosen) return Implemented::yes;
    view()->endEditing(true);
    // From code: no search follows; the counter and the growth do.
    questionTextView_->setText(chosen->question);
    return Implemented::yes;
}

// ---- Going on

void QuestionViewController::showTip(const QString& message) {
    TipLabel::showToastWithMessage(message, kToastTime, TipLabel::locationMiddle);
}

void QuestionViewController::sendButtonClick() {
    const QString role = titleTextFiled_->text();
    const QString question = questionTextView_->text();
    const qint64 r = StringExtension::wordCountOfString(role);
    const qint64 q = StringExtension::wordCountOfString(question);
    if (role.isEmpty()) return showTip(QStringLiteral("采访对象不能为空"));
    if (question.isEmpty()) return showTip(QStringLiteral("您的提问不能为空"));
    if (q <= 5) return showTip(QStringLiteral("请不要灌水哦"));
    if (r >= kRoleMax + 1) return showTip(Strings::format("采访对象不能大于%d字", kRoleMax));
    if (q >= kQuestionMax + 1) return showTip(Strings::format("您的提问不能大于%d字", kQuestionMax));

    view()->endEditing(true);
    auto screen = TypeRegistry::create<UIViewController>(QStringLiteral("QuestionSecondStepViewController"));
    auto* step2 = dynamic_cast<QuestionSecondStepScreen*>(screen.get());
    auto* nav = navigationController();
    if (!step2 || !nav) return;
    step2->setQuestionTitle(role);
    step2->setQuestion(question);
    step2->setNewsId(newsId);
    step2->setWebLink(webLink);
    if (auto base = std::dynamic_pointer_cast<BaseViewController>(screen))
        base->setSourceViewController(sourceViewController());
    nav->pushViewController(screen, true);
}
