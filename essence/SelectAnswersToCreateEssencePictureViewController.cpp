/*
 * Lets the user mark main answers and their replies for an essence picture, then pushes a preview
 * carrying the marked ones if their count is within kMostChosen. Each main answer is a section
 * with a header view, and its replies are rows; mainShowCount_ caps how many sections show and
 * each answer's MainDisplay.showChildCount caps its rows, both raised by the load-more footer and
 * a reply's more-replies strip. Display copies of answers and replies, with their measured
 * heights, are cached in mains_ and replies_ keyed by the model's address and synced to the
 * model's checked flag on each lookup. When fromSearch_ is set the answers come from a
 * question-detail request on pull refresh; otherwise the list given through appendShowAnswers is
 * laid out when the view loads. Every toggle writes to the models, reloads the table and recounts
 * the marks on the center button.
 */
#include "essence/SelectAnswersToCreateEssencePictureViewController.h"

#include "api/client/APITools.h"
#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "api/replies/QuestionDetailResult.h"
#include "api/requests/QuestionDetailParam.h"
#include "essence/EssencePicturePreviewViewController.h"
#include "essence/cells/EssenceSecondaryAnswerCell.h"
#include "essence/views/EssenceMainAnswerHeaderView.h"
#include "essence/views/EssenceTableHeaderView.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "shell/bases/ListPaging.h"
#include "shell/contracts/ScreenNames.h"
#include "widgets/LoadMoreView.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"
#include "widgets/helpers/AttributedStringExtension.h"

#include <algorithm>

namespace {
constexpr CGFloat kSelectSectionGap = 10;
// An empty footer gets a sliver of height rather than zero.
constexpr CGFloat kSelectNoFooter = 0.1;
// Only the last shown section gets this 40-point footer, and only while answers remain hidden.
constexpr CGFloat kSelectLoadMoreFooter = 40;
constexpr CGFloat kSelectLoadMoreViewHeight = 30;
constexpr CGFloat kSelectButtonSide = 40;
constexpr CGFloat kSelectButtonHeight = 40;
constexpr float kSelectNoResultScale = 0.3f;
constexpr CGFloat kSelectNoResultTop = 10;
constexpr float kSelectLimitToastSeconds = 0.5f;

// Keys into offscreenCells_: one measuring view for headers and one for reply cells, each reused
// for every measurement.
const QString kSelectMainAnswerKey = QStringLiteral("MainAnswerKey");
const QString kSelectSecondaryCellKey = QStringLiteral("SecondaryCellKey");

// Every width used for measuring and for display comes from the main screen, so measured and shown
// views agree.
CGFloat selectScreenWidth() {
    return UIScreen::mainScreen().bounds().size.width;
}
}  // namespace

std::shared_ptr<SelectAnswersToCreateEssencePictureViewController>
SelectAnswersToCreateEssencePictureViewController::create() {
    return std::shared_ptr<SelectAnswersToCreateEssencePictureViewController>(
        new SelectAnswersToCreateEssencePictureViewController());
}

SelectAnswersToCreateEssencePictureViewController::SelectAnswersToCreateEssencePictureViewController() =
    default;
SelectAnswersToCreateEssencePictureViewController::~SelectAnswersToCreateEssencePictureViewController() =
    default;

void SelectAnswersToCreateEssencePictureViewController::registerTypes() {
    BaseTableViewController::registerTypes();
    // The base is registered first, since this type names it as its parent.
    registerType<SelectAnswersToCreateEssencePictureViewController, BaseTableViewController>(
        SelectAnswersScreen::typeName(), "BaseTableViewController");
}

// Null entries are dropped so later lookups by index can dereference; existing entries stay, so
// repeated calls add up.
void SelectAnswersToCreateEssencePictureViewController::appendShowAnswers(
    const QList<std::shared_ptr<MainAnswerModel>>& answers) {
    for (const auto& answer : answers)
        if (answer) showAnswerList_.append(answer);
}

// ---- Life cycle

void SelectAnswersToCreateEssencePictureViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("选择精华帖"));
    const CGFloat width = selectScreenWidth();
    headerView_ = EssenceTableHeaderView::create(CGRect(0, 0, width, EssenceTableHeaderView::defaultHeight));
    headerView_->setBackgroundColor(palette::background());
    headerView_->setQuestion(question_);

    UITableView& table = *tableView();
    if (fromSearch_) {
        // The header shows once the answers have come.
        setHeaderPullRefresh(true, false);
    } else {
        initShowCoutWithAnswerList(showAnswerList_);
        // The header is forced to screen width before it becomes the table header, keeping the
        // height it was built with.
        CGRect frame = headerView_->frame();
        frame.size.width = width;
        headerView_->setFrame(frame);
        table.setTableHeaderView(headerView_);
    }
    // The bottom inset equals the bar's height so the last rows can scroll clear of the bar.
    table.setContentInset(UIEdgeInsets(0, 0, kBottomBarHeight, 0));
    table.setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    buildBottomBar();
    // Runs after buildBottomBar, because updateSelectedData returns early while centerButton_ is
    // null; before any answers load, the title counts 0.
    updateSelectedData();
}

void SelectAnswersToCreateEssencePictureViewController::buildBottomBar() {
    UIView* root = view().get();
    auto bar = UIView::create();
    bar->layer()->setBorderColor(palette::bottomBarBorder());
    bar->layer()->setBorderWidth(0.5);
    bar->setBackgroundColor(palette::white95());
    root->addSubview(bar);
    // One point past the sides and the bottom: only the top border shows.
    bar->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(root).offset(-1);
        m.trailing().equalTo(root).offset(1);
        m.bottom().equalTo(root).offset(1);
        m.height().equalTo(kBottomBarHeight);
    });
    UIView* barView = bar.get();

    centerButton_ = UIButton::create();
    centerButton_->setBackgroundColor(palette::accent());
    centerButton_->layer()->setCornerRadius(5);
    centerButton_->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::center);
    // The button's only action is centerButtonClick, which checks the limit before it opens the
    // preview.
    centerButton_->addTarget(self(), &SelectAnswersToCreateEssencePictureViewController::centerButtonClick,
                             UIControlEvents(UIControlEvent::touchUpInside));
    bar->addSubview(centerButton_);
    centerButton_->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(barView).offset(kSelectButtonSide);
        m.trailing().equalTo(barView).offset(-kSelectButtonSide);
        m.height().equalTo(kSelectButtonHeight);
        // The button is centred vertically in the bar and inset 40 points from each side.
        m.centerY().equalTo(barView);
    });
}

void SelectAnswersToCreateEssencePictureViewController::viewWillAppear(bool animated) {
    BaseTableViewController::viewWillAppear(animated);
    showImage();
}

void SelectAnswersToCreateEssencePictureViewController::viewWillDisappear(bool animated) {
    BaseTableViewController::viewWillDisappear(animated);
    hidImage();
}

// ---- Loading

void SelectAnswersToCreateEssencePictureViewController::pullRefresh(qint64) {
    // The page number is unused: each pull reloads the whole question detail.
    getQuestionDetail();
}

void SelectAnswersToCreateEssencePictureViewController::getQuestionDetail() {
    // A success goes to applyReply and a failure only ends refreshing; both are wrapped by
    // weakGuard, so a reply arriving after the screen is gone does nothing.
    APITools::QuestionDetailWithParam(
        param_,
        weakGuard(self(),
                  [this](const std::shared_ptr<QuestionDetailResult>& result) { applyReply(result); }),
        [ifAlive = weakGuard(self(), [this] { endRefresh(); })](const Error&) {
            // What the table shows stays.
            ifAlive();
        });
}

void SelectAnswersToCreateEssencePictureViewController::applyReply(
    const std::shared_ptr<QuestionDetailResult>& result) {
    // A reply that list_paging::failedUnreadable flags stops here, before the table is touched.
    if (result && list_paging::failedUnreadable(*this, *result)) return;
    UITableView& table = *tableView();
    // The footer is decided only by a reply that says what the question
    // holds; a failed one leaves what is shown.
    if (result && result->success()) {
        questionDetailResult_ = result;
        // The list is replaced rather than appended to, so a repeated pull never duplicates
        // answers.
        showAnswerList_.clear();
        appendShowAnswers(result->answer);
        if (result->question) headerView_->setQuestion(result->question);
        table.setTableHeaderView(headerView_);
        // This also clears mains_ and replies_, dropping the copies and heights cached for the
        // previous answers.
        initShowCoutWithAnswerList(showAnswerList_);
        // A reply with no answers and no info gets the no-result picture as footer; one with
        // answers or info gets a plain empty view.
        const bool nothing = result->answer.isEmpty() && !result->info;
        table.setTableFooterView(nothing ? noResultBackgroundView() : UIView::create());
        updateSelectedData();
    }
    // The reload and endRefresh also run for a null or unsuccessful reply.
    table.reloadData();
    endRefresh();
}

void SelectAnswersToCreateEssencePictureViewController::initShowCoutWithAnswerList(
    const QList<std::shared_ptr<MainAnswerModel>>& answers) {
    // With N answers, min(N, kPageOfAnswers) sections show at first; loadMore raises the cap a
    // page at a time.
    mainShowCount_ = std::min<qint64>(answers.size(), kPageOfAnswers);
    // Everything is measured anew in this screen's layout.
    mains_.clear();
    replies_.clear();
    // Each answer then gets a fresh MainDisplay showing at most kFirstReplies of its replies.
    for (const auto& answer : answers)
        if (answer)
            mainDisplay(*answer).showChildCount =
                std::min<qint64>(answer->answerSecondaryVos.size(), kFirstReplies);
    // The footer label is refreshed to count the answers still hidden under the new cap.
    updateLoadMoreView();
}

// ---- Display state

std::shared_ptr<MainAnswerModel> SelectAnswersToCreateEssencePictureViewController::answerAt(
    qint64 section) const {
    // An out-of-range section gives null, which every caller treats as an empty section.
    return section >= 0 && section < showAnswerList_.size() ? showAnswerList_[section] : nullptr;
}

SelectAnswersToCreateEssencePictureViewController::MainDisplay&
SelectAnswersToCreateEssencePictureViewController::mainDisplay(const MainAnswerModel& answer) {
    // The entry is made on first lookup, holding a copy of the answer and its first reply count.
    auto it = mains_.find(&answer);
    if (it == mains_.end()) {
        MainDisplay display;
        display.copy = answer.copy();
        display.showChildCount = std::min<qint64>(answer.answerSecondaryVos.size(), kFirstReplies);
        it = mains_.insert(&answer, display);
    }
    // Only checked is synced from the model on every lookup, so marks made on the model show
    // without making a new copy.
    it->copy->checked = answer.checked;
    return *it;
}

qint64 SelectAnswersToCreateEssencePictureViewController::showChildCount(
    const MainAnswerModel& answer) const {
    // Unlike mainDisplay, this never creates an entry and gives 0 for an answer not yet displayed.
    auto it = mains_.constFind(&answer);
    return it == mains_.constEnd() ? 0 : it->showChildCount;
}

SelectAnswersToCreateEssencePictureViewController::ReplyDisplay&
SelectAnswersToCreateEssencePictureViewController::replyDisplay(const MainAnswerModel& answer, qint64 row) {
    // Callers check that row is in range and the reply non-null before calling.
    const auto& reply = answer.answerSecondaryVos.at(row);
    auto it = replies_.find(reply.get());
    if (it == replies_.end()) it = replies_.insert(reply.get(), ReplyDisplay{reply->copy()});
    SecondaryAnswerModel& shown = *it->copy;
    shown.checked = reply->checked;
    // The strip sits on the second-to-last shown reply and counts every
    // reply not shown.
    const qint64 count = answer.answerSecondaryVos.size();
    const qint64 showing = mainDisplay(answer).showChildCount;
    // Example: with 8 replies and 3 showing, row 1 gets the strip with a count of 5; once all 8
    // show, no row has it.
    shown.showLoadMore = row == showing - 2 && showing < count;
    shown.showLoadMoreText =
        shown.showLoadMore ? QStringLiteral("更多 %1 条回复").arg(count - showing) : QString();
    return *it;
}

// ---- Heights

double SelectAnswersToCreateEssencePictureViewController::calculateTableViewHeaderHeightWithMainAnswer(
    UITableView&, const std::shared_ptr<MainAnswerModel>& answer) {
    if (!answer) return 0;
    MainDisplay& display = mainDisplay(*answer);
    // A cached height is reused until initShowCoutWithAnswerList clears mains_; a zero height is
    // never treated as cached.
    if (display.height > 0) return display.height;
    auto& slot = offscreenCells_[kSelectMainAnswerKey];
    // The measuring header is made once and reused for every answer.
    if (!slot) slot = EssenceMainAnswerHeaderView::createPlain();
    auto* header = static_cast<EssenceMainAnswerHeaderView*>(slot.get());
    CGRect bounds = header->bounds();
    bounds.size.width = selectScreenWidth();
    header->setBounds(bounds);
    header->setOptionType(1);
    header->setMainAnswer(display.copy);
    // Counts only real measurements; cached heights do not add to it.
    ++measureCount_;
    // The height is read from the header's frame right after it is given the answer copy.
    display.height = header->frame().size.height;
    return display.height;
}

double SelectAnswersToCreateEssencePictureViewController::calculateTableViewCellHeightWithSecondaryAnswer(
    UITableView&, const std::shared_ptr<MainAnswerModel>& answer, qint64 row) {
    if (!answer || row < 0 || row >= answer->answerSecondaryVos.size() || !answer->answerSecondaryVos.at(row))
        return 0;
    ReplyDisplay& display = replyDisplay(*answer, row);
    // A row measured without its strip (or with one it lost) is measured again.
    if (display.height > 0 && display.measuredWithStrip == display.copy->showLoadMore) return display.height;
    auto& slot = offscreenCells_[kSelectSecondaryCellKey];
    if (!slot) {
        auto cell = EssenceSecondaryAnswerCell::create();
        cell->setOptionType(1);
        slot = cell;
    }
    // One measuring cell serves every reply; its width is reset before each measurement.
    auto* cell = static_cast<EssenceSecondaryAnswerCell*>(slot.get());
    CGRect bounds = cell->bounds();
    bounds.size.width = selectScreenWidth();
    cell->setBounds(bounds);
    cell->setSecondaryAnswer(display.copy);
    ++measureCount_;
    // The height comes from the content view's frame, not the cell's own frame.
    display.height = cell->contentView()->frame().size.height;
    // Recorded so that a later change in showLoadMore forces a new measurement.
    display.measuredWithStrip = display.copy->showLoadMore;
    return display.height;
}

// ---- Table

DelegateAnswer<qint64> SelectAnswersToCreateEssencePictureViewController::numberOfSectionsInTableView(
    UITableView&) {
    // Capped by the list size as well as by mainShowCount_.
    return std::min<qint64>(mainShowCount_, showAnswerList_.size());
}

qint64 SelectAnswersToCreateEssencePictureViewController::numberOfRowsInSection(UITableView&,
                                                                                qint64 section) {
    const auto answer = answerAt(section);
    if (!answer) return 0;
    // The row count never exceeds the replies the answer really holds.
    return std::min<qint64>(mainDisplay(*answer).showChildCount, answer->answerSecondaryVos.size());
}

DelegateAnswer<CGFloat> SelectAnswersToCreateEssencePictureViewController::heightForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    return calculateTableViewCellHeightWithSecondaryAnswer(table, answerAt(indexPath.section()),
                                                           indexPath.row());
}

DelegateAnswer<CGFloat> SelectAnswersToCreateEssencePictureViewController::heightForHeaderInSection(
    UITableView& table, qint64 section) {
    return calculateTableViewHeaderHeightWithMainAnswer(table, answerAt(section));
}

DelegateAnswer<CGFloat> SelectAnswersToCreateEssencePictureViewController::heightForFooterInSection(
    UITableView& table, qint64 section) {
    // Example: with 3 sections shown, section 2 is last; with none shown, the target is -1 and no
    // section matches.
    const bool last = section == numberOfSectionsInTableView(table).value_or(0) - 1;
    if (!last) return kSelectNoFooter;
    // The taller footer appears only while some answers are still hidden.
    return mainShowCount_ < showAnswerList_.size() ? kSelectLoadMoreFooter : kSelectNoFooter;
}

DelegateAnswer<std::shared_ptr<UIView>>
SelectAnswersToCreateEssencePictureViewController::viewForHeaderInSection(UITableView& table,
                                                                          qint64 section) {
    const auto answer = answerAt(section);
    if (!answer) return std::shared_ptr<UIView>();
    const CGFloat width = selectScreenWidth();
    // The header comes from the table's reuse, so its block and answer are set anew each time.
    auto header = EssenceMainAnswerHeaderView::headerWithTableView(table, 1);
    header->setOptionType(1);
    CGRect bounds = header->bounds();
    bounds.size.width = width;
    header->setBounds(bounds);
    header->setMainAnswer(mainDisplay(*answer).copy);
    // The block holds the answer weakly, so a header that outlives a list refresh neither keeps
    // the old answer alive nor toggles it.
    std::weak_ptr<MainAnswerModel> weakAnswer = answer;
    header->checkBlock = weakGuard(self(), [this, weakAnswer](EssenceMainAnswerHeaderView& h) {
        auto a = weakAnswer.lock();
        if (a) mainToggle(h, a);
    });
    // The height comes from the same cache as heightForHeaderInSection, so the content view
    // matches the height the table was given.
    const double height = calculateTableViewHeaderHeightWithMainAnswer(table, answer);
    header->contentView()->setFrame(CGRect(0, 0, width, height));
    return std::static_pointer_cast<UIView>(header);
}

DelegateAnswer<std::shared_ptr<UIView>>
SelectAnswersToCreateEssencePictureViewController::viewForFooterInSection(UITableView& table,
                                                                          qint64 section) {
    const bool last = section == numberOfSectionsInTableView(table).value_or(0) - 1;
    if (!last) {
        auto gap = UIView::create(CGRect(0, 0, selectScreenWidth(), kSelectSectionGap));
        gap->setBackgroundColor(palette::clear());
        return gap;
    }
    // The one load-more view serves as the last footer, and its label is refreshed each time it is
    // asked for.
    updateLoadMoreView();
    return std::static_pointer_cast<UIView>(loadMoreView());
}

std::shared_ptr<LoadMoreView> SelectAnswersToCreateEssencePictureViewController::loadMoreView() {
    // It is built once, so the same target is never added twice.
    if (loadMoreView_) return loadMoreView_;
    loadMoreView_ = LoadMoreView::create(CGRect(0, 0, selectScreenWidth(), kSelectLoadMoreViewHeight));
    loadMoreView_->tipLabel()->setTextColor(palette::accent());
    loadMoreView_->addTarget(self(), &SelectAnswersToCreateEssencePictureViewController::loadMore,
                             UIControlEvents(UIControlEvent::touchUpInside));
    return loadMoreView_;
}

void SelectAnswersToCreateEssencePictureViewController::updateLoadMoreView() {
    auto more = loadMoreView();
    // Example: with 25 answers and 10 shown, 15 fills the label and the view takes touches; at 0
    // the label hides and touches are ignored.
    const qint64 hidden = showAnswerList_.size() - mainShowCount_;
    if (hidden > 0) {
        more->tipLabel()->setText(QStringLiteral("更多 %1 条回复").arg(hidden));
        more->tipLabel()->setHidden(false);
        more->setUserInteractionEnabled(true);
    } else {
        more->tipLabel()->setHidden(true);
        more->setUserInteractionEnabled(false);
    }
}

std::shared_ptr<UITableViewCell> SelectAnswersToCreateEssencePictureViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    auto cell = EssenceSecondaryAnswerCell::cellWithTableView(table, 1);
    // The row lays itself out when given its reply: a new one must have its
    // width by then.
    CGRect bounds = cell->bounds();
    bounds.size.width = selectScreenWidth();
    cell->setBounds(bounds);
    const auto answer = answerAt(indexPath.section());
    const qint64 row = indexPath.row();
    if (!answer || row < 0 || row >= answer->answerSecondaryVos.size() ||
        !answer->answerSecondaryVos.at(row)) {
        // An out-of-range or null reply gets an empty cell instead of a crash.
        cell->setSecondaryAnswer(nullptr);
        return cell;
    }
    const auto reply = answer->answerSecondaryVos.at(row);
    // The cell gets the display copy, with its strip fields worked out by replyDisplay.
    cell->setSecondaryAnswer(replyDisplay(*answer, row).copy);
    std::weak_ptr<MainAnswerModel> weakAnswer = answer;
    std::weak_ptr<SecondaryAnswerModel> weakReply = reply;
    // The blocks hold the answer and reply weakly and run only while this screen lives.
    cell->loadMoreBlock = weakGuard(self(), [this, weakAnswer](EssenceSecondaryAnswerCell&) {
        auto a = weakAnswer.lock();
        if (a) moreReplies(a);
    });
    cell->checkBlock = weakGuard(self(), [this, weakAnswer, weakReply](EssenceSecondaryAnswerCell& c) {
        auto a = weakAnswer.lock();
        auto r = weakReply.lock();
        if (a && r) replyToggle(c, a, r);
    });
    return cell;
}

Implemented SelectAnswersToCreateEssencePictureViewController::didSelectRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    // A tap anywhere on the row is a tap on its check box.
    auto shown =
        std::dynamic_pointer_cast<EssenceSecondaryAnswerCell>(table.cellForRowAtIndexPath(indexPath));
    if (shown && shown->checkBlock) {
        // The block is copied before the call because the reload inside it may give this reused
        // cell a new block while the old one is still running.
        const auto block = shown->checkBlock;
        block(*shown);
    }
    // Reports handled even when no cell is visible for the path.
    return Implemented::yes;
}

// ---- Marks

void SelectAnswersToCreateEssencePictureViewController::mainToggle(
    EssenceMainAnswerHeaderView& header, const std::shared_ptr<MainAnswerModel>& answer) {
    // Unmarking an answer unmarks all its replies; marking it leaves them as they were.
    answer->checked = !answer->checked;
    if (!answer->checked)
        for (const auto& reply : answer->answerSecondaryVos)
            if (reply) reply->checked = false;
    // The tapped header is updated at once, and the reload then refreshes every other row.
    header.setMainAnswer(mainDisplay(*answer).copy);
    tableView()->reloadData();
    updateSelectedData();
}

void SelectAnswersToCreateEssencePictureViewController::replyToggle(
    EssenceSecondaryAnswerCell& cell, const std::shared_ptr<MainAnswerModel>& answer,
    const std::shared_ptr<SecondaryAnswerModel>& reply) {
    reply->checked = !reply->checked;
    // Marking a reply also marks its answer; unmarking a reply leaves the answer marked.
    if (reply->checked && !answer->checked) answer->checked = true;
    // indexOf gives -1 if the reply is no longer in the list, and then the cell is left as it is.
    const qint64 row = answer->answerSecondaryVos.indexOf(reply);
    if (row >= 0) cell.setSecondaryAnswer(replyDisplay(*answer, row).copy);
    tableView()->reloadData();
    updateSelectedData();
}

void SelectAnswersToCreateEssencePictureViewController::moreReplies(
    const std::shared_ptr<MainAnswerModel>& answer) {
    MainDisplay& display = mainDisplay(*answer);
    // Grows by kMoreReplies and never past the reply count, so repeated taps end with every reply
    // shown.
    display.showChildCount =
        std::min<qint64>(answer->answerSecondaryVos.size(), display.showChildCount + kMoreReplies);
    tableView()->reloadData();
}

void SelectAnswersToCreateEssencePictureViewController::loadMore() {
    // Never past the list size; updateLoadMoreView then hides the label once nothing remains
    // hidden.
    mainShowCount_ = std::min<qint64>(showAnswerList_.size(), mainShowCount_ + kPageOfAnswers);
    updateLoadMoreView();
    tableView()->reloadData();
}

// An answer and each of its marked replies count separately: one marked answer with two marked
// replies counts 3.
qint64 SelectAnswersToCreateEssencePictureViewController::getSelectedCount() const {
    qint64 count = 0;
    for (const auto& answer : showAnswerList_) {
        if (!answer) continue;
        if (answer->checked) ++count;
        for (const auto& reply : answer->answerSecondaryVos)
            if (reply && reply->checked) ++count;
    }
    return count;
}

void SelectAnswersToCreateEssencePictureViewController::updateSelectedData() {
    if (!centerButton_) return;
    const QString head = QStringLiteral("预览");
    // The head and the tail get different fonts through the two ranges, while the colour range
    // spans the whole text.
    const QString tail = QStringLiteral(" x %1").arg(getSelectedCount());
    const QString text = head + tail;
    centerButton_->setAttributedTitle(AttributedStringExtension::AttStringTransform(
                                          text, {NSRange{0, text.size()}}, {palette::background()},
                                          {textfont::title(), textfont::callout()},
                                          {NSRange{0, head.size()}, NSRange{head.size(), tail.size()}}),
                                      UIControlState::normal);
}

QList<std::shared_ptr<MainAnswerModel>> SelectAnswersToCreateEssencePictureViewController::chosenAnswers()
    const {
    // Unmarked answers are left out; each chosen answer is a copy whose reply list is rebuilt from
    // copies of its marked replies only.
    QList<std::shared_ptr<MainAnswerModel>> chosen;
    for (const auto& answer : showAnswerList_) {
        if (!answer || !answer->checked) continue;
        auto copy = answer->copy();
        copy->answerSecondaryVos.clear();
        for (const auto& reply : answer->answerSecondaryVos)
            if (reply && reply->checked) copy->answerSecondaryVos.append(reply->copy());
        chosen.append(copy);
    }
    return chosen;
}

void SelectAnswersToCreateEssencePictureViewController::centerButtonClick() {
    // The limit is checked only here: with kMostChosen marks the preview opens, while one more
    // shows the toast and the screen stays.
    if (getSelectedCount() > kMostChosen) {
        TipLabel::showToastWithMessage(QStringLiteral("最多选择6个"), kSelectLimitToastSeconds,
                                       TipLabel::locationBottom);
        return;
    }
    // The preview is made by its registered name; if the cast fails or there is no navigation
    // stack, nothing happens.
    auto made = TypeRegistry::create<UIViewController>(ScreenNames::essencePicturePreview());
    auto preview = std::dynamic_pointer_cast<EssencePicturePreviewViewController>(made);
    UINavigationController* nav = navigationController();
    if (!preview || !nav) return;
    preview->question = question_;
    preview->showAnswerList = chosenAnswers();
    preview->sourceController = sourceController_;
    nav->pushViewController(preview, true);
}

std::shared_ptr<UIView> SelectAnswersToCreateEssencePictureViewController::noResultBackgroundView() {
    // It is built once and reused for every empty reply.
    if (noResultBackgroundView_) return noResultBackgroundView_;
    const CGFloat width = selectScreenWidth();
    const UIImage picture =
        UIImageExtension::scaleWithImageName(QStringLiteral("detail_no_result"), kSelectNoResultScale);
    const CGSize size = picture.size();
    // The box is the scaled picture's height plus 10 points above and below, with the picture
    // centred across the screen width.
    auto box = UIView::create(CGRect(0, 0, width, size.height + 2 * kSelectNoResultTop));
    auto image =
        UIImageView::create(CGRect((width - size.width) / 2, kSelectNoResultTop, size.width, size.height));
    image->setImage(picture);
    box->addSubview(image);
    noResultBackgroundView_ = box;
    return box;
}
