/*
 * Runs a feedback chat with customer service: a header strip, a table of messages and a text bar
 * pinned to the bottom that rises with the keyboard. The list is fetched by the device identifier.
 * Each successful reply rebuilds feedbacks_ as a local greeting record plus the server's messages,
 * strips the send prefix and sorts the messages by create time. Sending adds the prefix, and on
 * success it clears the field, resets the bar and fetches the whole list again. Row heights come
 * from one cached measuring cell per cell identifier, and the table scrolls to the last row after
 * each load.
 */
#include "space/FeedbackViewController.h"

#include "api/client/APITools.h"
#include "api/records/FeedbackModel.h"
#include "api/records/UserModel.h"
#include "api/replies/FeedbackAddResult.h"
#include "api/replies/FeedbackListResult.h"
#include "api/requests/FeedbackAddParam.h"
#include "api/requests/FeedbackListParam.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/persistence/DeviceIdentifier.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "shell/AppDelegate.h"
#include "space/cells/FeedbackTableViewCell.h"
#include "widgets/CustomTextView.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"

#include <algorithm>

namespace {

// The same pattern parses create_time and shows the opening time, so a time stored in any other
// form is treated as unparsed and sorts to the back.
const QString kFeedbackTimePattern = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// The contact group shown in the title when the setting is not given.
const QString kFeedbackDefaultGroup = QStringLiteral("512036872");

// Ordering key of a message; one that does not parse goes after the rest.
std::pair<int, QDateTime> feedbackSortTime(const DateFormatter& formatter, const QString& text) {
    // Parsed times get a leading 0 and others a leading 1, so comparing the pairs puts every
    // unparsed message after all parsed ones, and two unparsed messages compare equal.
    const auto parsed = formatter.parse(text);
    return parsed ? std::pair<int, QDateTime>(0, *parsed) : std::pair<int, QDateTime>(1, QDateTime());
}

}  // namespace

std::shared_ptr<FeedbackViewController> FeedbackViewController::create() {
    return std::shared_ptr<FeedbackViewController>(new FeedbackViewController());
}

FeedbackViewController::FeedbackViewController() = default;
FeedbackViewController::~FeedbackViewController() = default;

QString FeedbackViewController::titlePrefix() {
    return QStringLiteral("欢迎加Q群");
}
QString FeedbackViewController::groupNumberKey() {
    return QStringLiteral("feedback.groupNumber");
}
QString FeedbackViewController::stripText() {
    return QStringLiteral("小萝莉客服，爱听吐槽");
}
QString FeedbackViewController::emptyReplyText() {
    return QStringLiteral("回复至少一个字哦");
}
QString FeedbackViewController::sentPrefix() {
    // Added in front of each sent message and removed from fetched ones, so the list shows the
    // text as it was typed.
    return QStringLiteral("【iOS】  ");
}

std::shared_ptr<FeedbackModel> FeedbackViewController::customerServiceRecord() {
    // Built fresh on each call. Its create_time is early, so it sorts ahead of any message stamped
    // later, and its userid and onlykey both read "Service".
    auto model = std::make_shared<FeedbackModel>();
    model->id = QStringLiteral("0");
    model->create_time = QStringLiteral("1990-08-26 16:29:25");
    model->userid = QStringLiteral("Service");
    model->onlykey = QStringLiteral("Service");
    model->username = QStringLiteral("问趣岛小妞");
    model->content = QStringLiteral("亲，非常高兴能为您服务，请问您有什么问题吗？");
    return model;
}

// ---- Life cycle.

void FeedbackViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    // The group number is read from settings under groupNumberKey, and kFeedbackDefaultGroup is
    // used when the setting is absent.
    setTitle(titlePrefix() + Settings::string(groupNumberKey(), kFeedbackDefaultGroup));
    // The group number must read whole: the title is wider than most.
    if (auto title = navigationItem()->titleView()) {
        // The title gets its natural width capped at the screen width minus 100, so on a 375-point
        // screen a 320-point title gets 275. It is never made narrower than its current frame.
        const CGFloat width = std::min(title->sizeThatFits(CGSize(1e6, 40)).width,
                                       UIScreen::mainScreen().bounds().width() - 100);
        title->setFrame(CGRect(0, 0, std::max<CGFloat>(width, title->frame().width()), 40));
    }
    UIView* root = view().get();
    root->setBackgroundColor(palette::background());
    const CGFloat screenWidth = UIScreen::mainScreen().bounds().width();

    // The header strip: a note, a hairline and the moment the screen opened.
    auto strip = UIView::create();
    strip->setBackgroundColor(palette::background());
    auto note = UILabel::create(CGRect(10, 5, root->bounds().width() - 20, 40));
    note->setTextColor(palette::dim());
    note->setFont(textfont::callout());
    note->setNumberOfLines(0);
    note->setText(stripText());
    strip->addSubview(note);
    auto hairline = UIView::create(CGRect(0, note->frame().maxY() + 10, screenWidth, 0.3));
    hairline->setBackgroundColor(palette::faint());
    strip->addSubview(hairline);
    timeLabel_ = UILabel::create(CGRect(0, 0, screenWidth - 200, 20));
    // The label is centred on the hairline with the background colour behind it, so the line
    // appears to break around the time text.
    timeLabel_->setCenter(hairline->center());
    timeLabel_->setBackgroundColor(palette::background());
    textstyle::greyCaption().apply(*timeLabel_);
    timeLabel_->setTextAlignment(NSTextAlignment::center);
    // Shows the moment the screen loaded, and the label is never updated afterwards.
    timeLabel_->setText(DateFormatter(kFeedbackTimePattern).format(Clock::wallNow()));
    strip->addSubview(timeLabel_);
    // The strip ends at the time label's bottom, and that same edge fixes where the table begins.
    strip->setFrame(CGRect(0, 0, screenWidth, timeLabel_->frame().maxY()));
    root->addSubview(strip);

    auto table = tableView();
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    table->setBackgroundColor(palette::background());
    // Every row measured exactly (one cached measuring cell per side): with
    // estimates the scroll to the last message overshot the end once the
    // real heights arrived, leaving blank space under it.
    table->setEstimatedRowHeight(0);
    // The table starts 10 points under the time label and ends kBarHeight above the bottom, the
    // bar's resting height.
    const CGFloat tableTop = timeLabel_->frame().maxY() + 10;
    table->remakeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(static_cast<const UIView*>(root)).offset(tableTop);
        m.left().right().equalTo(static_cast<const UIView*>(root));
        m.bottom().equalTo(static_cast<const UIView*>(root)).offset(-kBarHeight);
    });
    auto tap = UITapGestureRecognizer::create();
    // Taps still reach the rows while this recognizer closes the keyboard.
    tap->setCancelsTouchesInView(false);
    tap->addTarget(self(), &FeedbackViewController::tableViewTap);
    table->addGestureRecognizer(tap);

    // The bar and its constraints are built before the list request and the keyboard observers
    // that move or resize them.
    loadBottomView();
    getFeedbackList();
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(lifetime_, UIKeyboardWillShowNotification,
                       weakGuard(self(), [this](const Notification& note) { keyboardWillShow(note); }));
    center.addObserver(lifetime_, UIKeyboardWillHideNotification,
                       weakGuard(self(), [this](const Notification& note) { keyboardWillHidden(note); }));
}

void FeedbackViewController::viewDidAppear(bool animated) {
    BaseTableViewController::viewDidAppear(animated);
    // Checked because textView_ exists only after loadBottomView has run.
    if (textView_) textView_->becomeFirstResponder();
}

void FeedbackViewController::touchesBegan(const UITouches& touches, UIEvent* event) {
    view()->endEditing(true);
    BaseTableViewController::touchesBegan(touches, event);
}

void FeedbackViewController::loadBottomView() {
    UIView* root = view().get();
    bottomView_ = UIView::create();
    bottomView_->setBackgroundColor(palette::rowDivider());
    root->addSubview(bottomView_);
    bottomView_->makeConstraints([&](ConstraintMaker& m) {
        m.left().right().bottom().equalTo(static_cast<const UIView*>(root));
        // Kept so setBarHeights can change the bar's height later.
        barHeight_ = m.height().equalTo(kBarHeight).constraint();
    });
    textView_ = CustomTextView::create();
    textView_->setBackgroundColor(palette::background());
    textView_->layer()->setCornerRadius(15);
    // Return shows as Send, and the delegate method below turns that newline into a send.
    textView_->setReturnKeyType(UIReturnKeyType::send);
    textView_->setDelegate(std::static_pointer_cast<UITextViewDelegate>(self()));
    bottomView_->addSubview(textView_);
    const UIView* bar = bottomView_.get();
    textView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().left().equalTo(bar).offset(10);
        m.right().equalTo(bar).offset(-10);
        // Kept as a constraint so typing can grow the field, which sits 10 points in from the
        // bar's top, left and right.
        textHeight_ = m.height().equalTo(kTextHeight).constraint();
    });
}

void FeedbackViewController::setBarHeights(CGFloat barHeight, CGFloat textHeight) {
    // Each constraint is changed only if loadBottomView made it, and layoutIfNeeded applies both
    // changes at once.
    if (barHeight_) barHeight_->setConstant(barHeight);
    if (textHeight_) textHeight_->setConstant(textHeight);
    view()->layoutIfNeeded();
}

void FeedbackViewController::updateConstraints() {
    // Returns the bar and field to their resting heights after a successful send.
    setBarHeights(kBarHeight, kTextHeight);
}

// ---- Conversation.

void FeedbackViewController::setCustomerServiceData() {
    // Appends rather than replaces, and getFeedbackList clears the list first, so the greeting
    // appears once.
    feedbacks_.append(customerServiceRecord());
}

void FeedbackViewController::getFeedbackList() {
    auto param = std::make_shared<FeedbackListParam>();
    // The conversation is keyed to this device's identifier, not to the user id.
    param->onlykey = DeviceIdentifier::value();
    APITools::FeedbackListWithParam(
        param,
        weakGuard(self(),
                  [this](const std::shared_ptr<FeedbackListResult>& result) {
                      // Unreadable is a lost call, as a transport failure: the talk stays.
                      if (!result->readable()) return;
                      if (result->success()) {
                          // On success the old list is dropped and rebuilt. A readable failure
                          // keeps the old list but still reloads and scrolls.
                          feedbacks_.clear();
                          setCustomerServiceData();
                          // Only what just arrived loses the prefix: a shown message
                          // whose own text begins with it keeps it.
                          const QString prefix = sentPrefix();
                          for (const auto& model : result->data) {
                              // Null entries from the server are skipped.
                              if (!model) continue;
                              if (model->content.startsWith(prefix))
                                  model->content = model->content.mid(prefix.size());
                              feedbacks_.append(model);
                          }
                          // Each model is paired with its sort key once, before sorting, so no
                          // time is parsed again during the comparisons.
                          const DateFormatter formatter(kFeedbackTimePattern);
                          QList<std::pair<std::pair<int, QDateTime>, std::shared_ptr<FeedbackModel>>> keyed;
                          for (const auto& model : feedbacks_)
                              keyed.append({feedbackSortTime(formatter, model->create_time), model});
                          // Equal times keep the server's order, the greeting first.
                          std::stable_sort(keyed.begin(), keyed.end(),
                                           [](const auto& a, const auto& b) { return a.first < b.first; });
                          // The list is rebuilt from the sorted pairs, greeting included.
                          feedbacks_.clear();
                          for (const auto& entry : keyed) feedbacks_.append(entry.second);
                      }
                      tableView()->reloadData();
                      // Scrolls, animated, to the newest message after every readable reply.
                      scrollTableToFoot(true);
                  }),
        APITools::ignoreFailure());
}

void FeedbackViewController::sendFeedback() {
    auto user = AppDelegate::user();
    auto param = FeedbackAddParam::paramWithUserId(
        user->userid, user->user_name, sentPrefix() + textView_->text(), DeviceIdentifier::value());
    APITools::FeedbackAddWithParam(param,
                                   weakGuard(self(),
                                             [this](const std::shared_ptr<FeedbackAddResult>& result) {
                                                 // On a rejection the text stays in the field and the
                                                 // bar keeps its size.
                                                 if (!result->success()) return;
                                                 textView_->setText(QString());
                                                 updateConstraints();
                                                 // The whole list is fetched again instead of adding
                                                 // the sent message locally, so it appears with the
                                                 // server's time and in sorted order.
                                                 getFeedbackList();
                                             }),
                                   APITools::ignoreFailure());
}

void FeedbackViewController::scrollTableToFoot(bool animated) {
    auto table = tableView();
    const qint64 sections = table->numberOfSections();
    // An empty table or an empty last section means there is nowhere to scroll.
    if (sections < 1) return;
    const qint64 rows = table->numberOfRowsInSection(sections - 1);
    if (rows < 1) return;
    table->scrollToRowAtIndexPath(IndexPath(sections - 1, rows - 1), UITableViewScrollPosition::bottom,
                                  animated);
}

void FeedbackViewController::tableViewTap(UIGestureRecognizer&) {
    view()->endEditing(true);
}

void FeedbackViewController::keyboardWillShow(const Notification& note) {
    // The bar is lifted by the keyboard's end-frame height, using the keyboard's own duration and
    // curve.
    const CGFloat height = UIKeyboard::frameEnd(note).size.height;
    // Held weakly, so the animation does not keep the bar alive.
    std::weak_ptr<UIView> bar = bottomView_;
    UIView::animate(UIKeyboard::duration(note), 0, UIViewAnimationOptions::fromCurve(UIKeyboard::curve(note)),
                    [bar, height] {
                        if (auto view = bar.lock())
                            view->setTransform(CGAffineTransform::makeTranslation(0, -height));
                    });
}

void FeedbackViewController::keyboardWillHidden(const Notification& note) {
    std::weak_ptr<UIView> bar = bottomView_;
    UIView::animate(UIKeyboard::duration(note), 0, UIViewAnimationOptions::fromCurve(UIKeyboard::curve(note)),
                    [bar] {
                        // The identity transform puts the bar back at its constrained place.
                        if (auto view = bar.lock()) view->setTransform(CGAffineTransform::identity());
                    });
}

// ---- Text view.

Implemented FeedbackViewController::textViewDidChange(UITextView& textView) {
    const CGFloat width = textView.bounds().width();
    // The height is fitted at the field's current width, and the bar is set 20 points taller than
    // the text.
    const CGFloat height = textView.sizeThatFits(CGSize(width, 1e6)).height;
    // Past the limit the field keeps its size and scrolls inside.
    if (height <= kMaxTextHeight) setBarHeights(height + 20, height);
    return Implemented::yes;
}

DelegateAnswer<bool> FeedbackViewController::textView(UITextView& textView, NSRange, const QString& text) {
    // Any input other than a lone newline goes in as typed.
    if (text != QStringLiteral("\n")) return true;
    // Return on an empty field shows a toast and inserts nothing.
    if (textView.text().isEmpty()) {
        TipLabel::showToastWithMessage(emptyReplyText(), 0.2f, TipLabel::locationTop);
        return false;
    }
    sendFeedback();
    // The keyboard closes as soon as the request is sent, before any reply arrives.
    view()->endEditing(true);
    // Return only sends: the line break stays out of a text kept for a retry.
    return false;
}

Implemented FeedbackViewController::scrollViewWillBeginDragging(UIScrollView& scrollView) {
    // The table's drags close the keyboard; the text view's own do not.
    if (&scrollView == static_cast<UIScrollView*>(tableView().get())) view()->endEditing(true);
    return Implemented::yes;
}

// ---- Table.

DelegateAnswer<qint64> FeedbackViewController::numberOfSectionsInTableView(UITableView&) {
    return 1;
}

qint64 FeedbackViewController::numberOfRowsInSection(UITableView&, qint64) {
    return feedbacks_.size();
}

DelegateAnswer<CGFloat> FeedbackViewController::heightForRowAtIndexPath(UITableView& table,
                                                                        const IndexPath& indexPath) {
    // Rows outside the list measure 0.
    if (indexPath.row() < 0 || indexPath.row() >= feedbacks_.size()) return 0;
    const auto& model = feedbacks_[indexPath.row()];
    const QString identifier = FeedbackTableViewCell::IdentifierWithfeedback(*model);
    // One measuring cell is cached per identifier, so two identifiers mean at most two cells,
    // whatever the message count.
    auto& cell = offscreenCells_[identifier];
    if (!cell) cell = FeedbackTableViewCell::create(identifier);
    cell->setFeedback(model);
    const CGFloat width = table.bounds().width();
    // The cell is given the table's width before layout, so wrapped text is measured at the real
    // width, and the height comes from the content view.
    cell->setBounds(CGRect(0, 0, width, cell->bounds().height()));
    cell->layoutIfNeeded();
    return cell->contentView()->fittingSizeAtWidth(width).height;
}

std::shared_ptr<UITableViewCell> FeedbackViewController::cellForRowAtIndexPath(UITableView& table,
                                                                               const IndexPath& indexPath) {
    // A row outside the list gets a cell of the other identifier with no feedback set.
    if (indexPath.row() < 0 || indexPath.row() >= feedbacks_.size())
        return FeedbackTableViewCell::cellWithTableView(table, FeedbackTableViewCell::otherIdentifier());
    const auto& model = feedbacks_[indexPath.row()];
    auto cell = FeedbackTableViewCell::cellWithTableView(
        table, FeedbackTableViewCell::IdentifierWithfeedback(*model));
    cell->setFeedback(model);
    return cell;
}
