/*
 * Shows one main answer as the table header and its replies as rows, revealing the replies in
 * steps. `viewDidLoad` creates the shared answer actions, then after a short delay measures the
 * first replies and marks the table ready; until then it shows no rows. Row heights come from
 * offscreen sizing views, cached by reuse identifier, and are stored on each reply. Header and row
 * blocks lead to AnswerActions (delete, report, praise, pin, author card) or open the composer.
 * `toolBars_` tracks which tool bar is expanded.
 */
#include "question/MoreQuestionDetailViewController.h"

#include "api/records/AnswerModel.h"
#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "api/replies/QuestionDetailResult.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "question/AnswerActions.h"
#include "question/AnwserViewController.h"
#include "question/QuestionDetailViewController.h"
#include "question/cells/SecondaryAnswerCell.h"
#include "question/views/MainAnswerHeaderView.h"
#include "shell/UserCardFlow.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/TipLabel.h"

namespace {

// Keys the header's sizing view inside `offscreenCells_`, the same map that holds the reply cells
// by their reuse identifiers.
const QString kMainAnswerKey = QStringLiteral("MainAnswerKey");
// Rows reload this long after the composer was opened from them.
constexpr double kMoreReplyReloadDelay = 0.1;
// A chosen popover item leaves after this.
constexpr double kPopoverDismissDelay = 0.5;

CGFloat moreRepliesScreenWidth() {
    return UIScreen::mainScreen().bounds().size.width;
}

}  // namespace

std::shared_ptr<MoreQuestionDetailViewController> MoreQuestionDetailViewController::create() {
    return std::shared_ptr<MoreQuestionDetailViewController>(new MoreQuestionDetailViewController());
}

MoreQuestionDetailViewController::MoreQuestionDetailViewController()
    : toolBars_([this](qint64) { return mainAnswer; }) {}
MoreQuestionDetailViewController::~MoreQuestionDetailViewController() = default;

std::shared_ptr<OtherUserInfoCard> MoreQuestionDetailViewController::otherUserInfoView() const {
    // Null until `viewDidLoad` has created `answerActions_`, as are the two getters below.
    return answerActions_ ? answerActions_->cardFlow().card() : nullptr;
}

std::shared_ptr<FDAlertView> MoreQuestionDetailViewController::alertView() const {
    return answerActions_ ? answerActions_->cardFlow().alertView() : nullptr;
}

std::shared_ptr<GetAttentionResult> MoreQuestionDetailViewController::attentionResult() const {
    return answerActions_ ? answerActions_->cardFlow().attentionResult() : nullptr;
}

// ---- Set-up

void MoreQuestionDetailViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    answerActions_ = AnswerActions::create(self());
    tableView()->setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    // The guarded call is dropped if the controller is gone before the delay ends.
    MainQueue::after(kReadyDelay, weakGuard(self(), [this] { delayLoadData(); }));
}

void MoreQuestionDetailViewController::delayLoadData() {
    if (mainAnswer) {
        const auto& replies = mainAnswer->answerSecondaryVos;
        // Bounded by both `showChildCount` and the real count. Clearing `showLoadMore` lets a
        // reply that was already measured return its stored height.
        for (qint64 i = 0; i < mainAnswer->showChildCount && i < replies.size(); ++i) {
            replies.at(i)->showLoadMore = false;
            calculateSecondaryAnswerCellHeightWithSecondaryAnswer(replies.at(i));
        }
    }
    // `shownReplies` reports no rows until this flag is set, so the first reload shows the
    // pre-measured rows.
    didReady_ = true;
    tableView()->reloadData();
}

// ---- Measuring

double MoreQuestionDetailViewController::calculateSecondaryAnswerCellHeightWithSecondaryAnswer(
    const std::shared_ptr<SecondaryAnswerModel>& reply) {
    if (!reply) return 0;
    // A reply carrying the load-more strip is measured again on every call, because the strip
    // changes its height; any other reply is measured once and reused.
    if (reply->viewHeight > 0 && !reply->showLoadMore) return reply->viewHeight;
    const QString identifier = SecondaryAnswerCell::reuseIdentifierWithSecondaryAnswer(*reply);
    // One sizing cell is kept per reuse identifier and reconfigured for each reply.
    auto sizing = std::dynamic_pointer_cast<SecondaryAnswerCell>(offscreenCells_.value(identifier));
    if (!sizing) {
        sizing = SecondaryAnswerCell::create(UITableViewCellStyle::defaultStyle, identifier);
        offscreenCells_.insert(identifier, sizing);
    }
    const CGFloat width = moreRepliesScreenWidth();
    sizing->setSecondaryAnswer(reply);
    // The width is set before layout so the text wraps as it will on screen; the height stays as
    // it was until the fit.
    sizing->setBounds(CGRect(0, 0, width, sizing->bounds().size.height));
    sizing->layoutIfNeeded();
    reply->viewHeight = sizing->contentView()->fittingSizeAtWidth(width).height;
    return reply->viewHeight;
}

double MoreQuestionDetailViewController::calculateMainAnswerHeaderHeight() {
    // With no main answer the header height is 0.1, the same value the footer uses.
    if (!mainAnswer) return 0.1;
    auto sizing = std::dynamic_pointer_cast<MainAnswerHeaderView>(offscreenCells_.value(kMainAnswerKey));
    if (!sizing) {
        sizing = MainAnswerHeaderView::createTemplate();
        offscreenCells_.insert(kMainAnswerKey, sizing);
    }
    // Before the table has been laid out its width is 0, so the screen width stands in.
    const CGFloat width =
        tableView()->bounds().size.width > 0 ? tableView()->bounds().size.width : moreRepliesScreenWidth();
    sizing->setBounds(CGRect(0, 0, width, sizing->bounds().size.height));
    sizing->setMainAnswer(mainAnswer);
    // Constraints are updated before layout, so the fitted height reflects the answer just set.
    sizing->updateConstraintsIfNeeded();
    sizing->layoutIfNeeded();
    return sizing->contentView()->fittingSizeAtWidth(width).height;
}

// ---- Sections

qint64 MoreQuestionDetailViewController::shownReplies() const {
    if (!didReady_ || !mainAnswer) return 0;
    // For example, 12 replies with `showChildCount` 5 give 5 rows; 3 replies with 5 give 3 rows.
    return std::min<qint64>(mainAnswer->answerSecondaryVos.size(), mainAnswer->showChildCount);
}

DelegateAnswer<qint64> MoreQuestionDetailViewController::numberOfSectionsInTableView(UITableView&) {
    return 1;
}

qint64 MoreQuestionDetailViewController::numberOfRowsInSection(UITableView&, qint64) {
    return shownReplies();
}

DelegateAnswer<CGFloat> MoreQuestionDetailViewController::heightForHeaderInSection(UITableView&, qint64) {
    return calculateMainAnswerHeaderHeight();
}

DelegateAnswer<CGFloat> MoreQuestionDetailViewController::heightForFooterInSection(UITableView&, qint64) {
    return 0.1;
}

Implemented MoreQuestionDetailViewController::willDisplayCell(UITableView&, UITableViewCell&,
                                                              const IndexPath&) {
    // The reply rows keep their own insets.
    return Implemented::yes;
}

DelegateAnswer<std::shared_ptr<UIView>> MoreQuestionDetailViewController::viewForHeaderInSection(
    UITableView& table, qint64) {
    // With no main answer the header is an empty view.
    if (!mainAnswer) return std::shared_ptr<UIView>();
    auto header = MainAnswerHeaderView::headerWithTableView(table);
    header->setMainAnswer(mainAnswer);
    // Blocks are set again every time a header is handed out, which replaces any blocks a reused
    // header still held.
    wireHeader(*header);
    return std::static_pointer_cast<UIView>(header);
}

void MoreQuestionDetailViewController::applyLoadMoreStrip(qint64 row) {
    const auto& replies = mainAnswer->answerSecondaryVos;
    const qint64 total = replies.size();
    const auto& reply = replies.at(row);
    // The strip goes on the second-to-last shown row, and only while replies remain hidden. For
    // example, with 12 replies and 5 shown, row 3 reads min(7, kMoreRepliesStep). Every other row
    // is cleared, because rows move as the count grows.
    if (row == mainAnswer->showChildCount - 2 && mainAnswer->showChildCount < total) {
        reply->showLoadMore = true;
        reply->showLoadMoreText =
            QStringLiteral("更多 %1 条回复")
                .arg(std::min<qint64>(total - mainAnswer->showChildCount, kMoreRepliesStep));
    } else {
        reply->showLoadMore = false;
        reply->showLoadMoreText = QString();
    }
}

std::shared_ptr<UITableViewCell> MoreQuestionDetailViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    // Runs here and again for the height, since either may come first and both depend on
    // `showLoadMore`.
    applyLoadMoreStrip(indexPath.row());
    // `mainAnswer` is not checked here: rows exist only while it is set, because `shownReplies`
    // returns 0 without it.
    const auto reply = mainAnswer->answerSecondaryVos.at(indexPath.row());
    auto cell = SecondaryAnswerCell::cellWithTableView(table);
    cell->setSecondaryAnswer(reply);
    wireReplyCell(*cell, reply, indexPath);
    return cell;
}

DelegateAnswer<CGFloat> MoreQuestionDetailViewController::heightForRowAtIndexPath(
    UITableView&, const IndexPath& indexPath) {
    applyLoadMoreStrip(indexPath.row());
    return calculateSecondaryAnswerCellHeightWithSecondaryAnswer(
        mainAnswer->answerSecondaryVos.at(indexPath.row()));
}

// ---- More replies

void MoreQuestionDetailViewController::showMoreReplies() {
    if (!mainAnswer) return;
    const qint64 total = mainAnswer->answerSecondaryVos.size();
    const qint64 next = mainAnswer->showChildCount + kMoreRepliesStep;
    // Grows by one step and stops at the total. For example, 12 replies, 5 shown and a step of s
    // show min(12, 5 + s).
    mainAnswer->showChildCount = total < next ? total : next;
    tableView()->reloadData();
}

void MoreQuestionDetailViewController::pushRefresh(qint64) {
    if (!mainAnswer) return;
    const qint64 total = mainAnswer->answerSecondaryVos.size();
    const qint64 next = mainAnswer->showChildCount + kMoreRepliesStep;
    // The same growth as `showMoreReplies`; the refresh is ended before the reload.
    mainAnswer->showChildCount = total < next ? total : next;
    endRefresh();
    tableView()->reloadData();
}

// ---- Tool bars

void MoreQuestionDetailViewController::resetExpandState() {
    toolBars_.reset();
}

void MoreQuestionDetailViewController::toggleMainAnswerToolBar() {
    // Every toggle reloads the whole table, so the previously open bar closes visibly too.
    toolBars_.toggleMainAnswer(0, [this] { tableView()->reloadData(); });
}

void MoreQuestionDetailViewController::toggleSecondaryAnswerToolBar(const IndexPath& indexPath) {
    toolBars_.toggleReply(indexPath, [this] { tableView()->reloadData(); });
}

Implemented MoreQuestionDetailViewController::didSelectRowAtIndexPath(UITableView&,
                                                                      const IndexPath& indexPath) {
    toggleSecondaryAnswerToolBar(indexPath);
    return Implemented::yes;
}

// ---- The main answer's blocks

QString MoreQuestionDetailViewController::loadedQuestionId() const {
    // Empty until the question detail, with its question, has loaded.
    return questionDetailResult && questionDetailResult->question
               ? questionDetailResult->question->questionId()
               : QString();
}

void MoreQuestionDetailViewController::wireHeader(MainAnswerHeaderView& header) {
    // Each header block is wrapped in `weakGuard`, so it does nothing once the controller is gone.
    header.tapBlock = weakGuard(self(), [this](MainAnswerHeaderView&) { toggleMainAnswerToolBar(); });
    header.headerTapBlock = weakGuard(self(), [this](MainAnswerHeaderView&) {
        if (mainAnswer) answerActions_->openRolePage(mainAnswer->mainRoleId, mainAnswer->mainUserName);
    });
    header.honorTapBlock = weakGuard(self(), [this](MainAnswerHeaderView&) {
        if (!mainAnswer) return;
        AnswerModel badge;
        badge.userName = mainAnswer->mainUserName;
        badge.honour_type = mainAnswer->mainHonourType;
        alertGuideViewWithAnswer(badge);
    });
    header.xiliBlock = weakGuard(self(), [this](MainAnswerHeaderView& h) {
        if (!mainAnswer) return;
        // The callback keeps this answer, so it redraws the same model even if `mainAnswer` is
        // replaced meanwhile; the header is held weakly and is skipped once gone.
        const auto answer = mainAnswer;
        std::weak_ptr<MainAnswerHeaderView> weakHeader =
            std::static_pointer_cast<MainAnswerHeaderView>(h.sharedView());
        AnswerActions::praiseQuietly(answer->mainId, answer->mainXiliNum, [weakHeader, answer] {
            if (auto shown = weakHeader.lock()) shown->setMainAnswer(answer);
        });
    });
    header.reportBlock = weakGuard(self(), [this](MainAnswerHeaderView&) {
        if (mainAnswer) reportWithTheUserId(mainAnswer->mainFkUnitUserId, mainAnswer->mainFkQuestionId);
    });
    header.deleteBlock = weakGuard(self(), [this](MainAnswerHeaderView&) {
        if (!mainAnswer) return;
        // On success the screen is popped, since its main answer no longer exists.
        deleteAnswerWithId(loadedQuestionId(), mainAnswer->mainId, weakGuard(self(), [this] {
                               if (navigationController())
                                   navigationController()->popViewControllerAnimated(true);
                           }));
    });
    header.boringBlock = weakGuard(self(), [this](MainAnswerHeaderView&) {
        if (mainAnswer)
            AnswerActions::markAnswerBoringQuietly(mainAnswer->mainId, mainAnswer->mainFkUnitUserId);
    });
    header.toAnswerBlock = weakGuard(self(), [this](MainAnswerHeaderView&) {
        if (!mainAnswer) return;
        // Opens the composer with no question, which makes it a reply to the main answer. The
        // answer is then marked read, and the section reloads shortly after so the read state
        // shows.
        pushNextVCWithQuestion(nullptr, QuestionDetailViewController::answerModelFromMainAnswer(*mainAnswer));
        HomeCacheTool::setReadWithId(mainAnswer->mainId);
        MainQueue::after(kMoreReplyReloadDelay,
                         weakGuard(self(), [this] { tableView()->reloadSections({0}); }));
    });
    header.seeAuthorBlock = weakGuard(self(), [this](MainAnswerHeaderView&) {
        if (mainAnswer) getAttentionDataWithTheUserId(mainAnswer->mainFkUnitUserId, mainAnswer->mainRoleId);
    });
    header.toSetTopBlock = weakGuard(self(), [this](MainAnswerHeaderView&) {
        if (!mainAnswer) return;
        const auto answer = mainAnswer;
        auto reload = weakGuard(self(), [this] { tableView()->reloadSections({0}); });
        // Passes the current pin state; on success the answer is marked pinned and the section
        // reloads, if the controller is still alive.
        answerActions_->pin(answer->isTop, answer->mainId, [reload, answer] {
            answer->isTop = true;
            reload();
        });
    });
    // The wrong-head-image item stays without a block here: it does nothing.
    header.headerErrorBlock = nullptr;
}

// ---- The reply rows' blocks

void MoreQuestionDetailViewController::praiseReply(SecondaryAnswerCell& cell,
                                                   const std::shared_ptr<SecondaryAnswerModel>& reply,
                                                   const IndexPath& indexPath) {
    if (!reply) return;
    // A reused cell may hold a different model than the row's reply; the new count is copied to it
    // so the redraw shows it.
    const auto shown = cell.secondaryAnswer();
    AnswerActions::praiseQuietly(reply->secondaryId, reply->secondaryXiliNum,
                                 [shown, reply, ifAlive = weakGuard(self(), [this, indexPath] {
                                                    auto table = tableView();
                                                    // The row is checked against the current count,
                                                    // because replies may have been deleted before the
                                                    // praise returned.
                                                    if (indexPath.row() < table->numberOfRowsInSection(0))
                                                        table->reloadRowsAtIndexPaths({indexPath});
                                                })] {
                                     if (shown && shown != reply)
                                         shown->secondaryXiliNum = reply->secondaryXiliNum;
                                     ifAlive();
                                 });
}

void MoreQuestionDetailViewController::wireReplyCell(SecondaryAnswerCell& cell,
                                                     const std::shared_ptr<SecondaryAnswerModel>& reply,
                                                     const IndexPath& indexPath) {
    // Prefers the model the cell holds when the block runs, and falls back to the reply captured
    // at wiring.
    auto replyOf = [reply](SecondaryAnswerCell& c) {
        return c.secondaryAnswer() ? c.secondaryAnswer() : reply;
    };
    cell.xiliBlock = weakGuard(
        self(), [this, reply, indexPath](SecondaryAnswerCell& c) { praiseReply(c, reply, indexPath); });
    cell.honorTapBlock = weakGuard(self(), [this, replyOf](SecondaryAnswerCell& c) {
        const auto r = replyOf(c);
        if (!r) return;
        AnswerModel badge;
        badge.userName = r->secondaryUserName;
        badge.honour_type = r->secondaryHonourType;
        alertGuideViewWithAnswer(badge);
    });
    cell.reportBlock = weakGuard(self(), [this, reply, replyOf](SecondaryAnswerCell& c) {
        const auto r = replyOf(c);
        // A reply is reported under its own id.
        if (r) reportWithTheUserId(r->secondaryFkUnitUserId, reply->secondaryId);
    });
    cell.deleteBlock = weakGuard(self(), [this, replyOf](SecondaryAnswerCell& c) {
        const auto r = replyOf(c);
        if (!r) return;
        std::weak_ptr<SecondaryAnswerModel> weakReply = r;
        deleteAnswerWithId(loadedQuestionId(), r->secondaryId, weakGuard(self(), [this, weakReply] {
                               // Removes by pointer identity rather than by row, since rows may
                               // shift before the delete completes; a reply no longer held
                               // anywhere else is skipped.
                               auto gone = weakReply.lock();
                               if (!mainAnswer || !gone) return;
                               QList<std::shared_ptr<SecondaryAnswerModel>> kept;
                               for (const auto& each : mainAnswer->answerSecondaryVos)
                                   if (each != gone) kept.append(each);
                               mainAnswer->answerSecondaryVos = kept;
                               // The open bar's row may now point elsewhere.
                               toolBars_.forgetReply();
                               tableView()->reloadData();
                           }));
    });
    // Not guarded, since it holds only the reply, so it still runs after the controller is gone.
    cell.boringBlock = [reply](SecondaryAnswerCell&) {
        AnswerActions::markAnswerBoringQuietly(reply->secondaryId, reply->secondaryFkUnitUserId);
    };
    cell.loadMoreBlock = weakGuard(self(), [this](SecondaryAnswerCell&) { showMoreReplies(); });
    cell.seeAuthorBlock = weakGuard(self(), [this, replyOf](SecondaryAnswerCell& c) {
        const auto r = replyOf(c);
        if (r) getAttentionDataWithTheUserId(r->secondaryFkUnitUserId, r->secondaryRoleId);
    });
    cell.toAnswerBlock = weakGuard(self(), [this, reply, indexPath](SecondaryAnswerCell&) {
        pushNextVCWithQuestion(nullptr, QuestionDetailViewController::answerModelFromReply(*reply));
        HomeCacheTool::setReadWithId(reply->secondaryId);
        MainQueue::after(kMoreReplyReloadDelay, weakGuard(self(), [this, indexPath] {
                             auto table = tableView();
                             if (indexPath.row() < table->numberOfRowsInSection(0))
                                 table->reloadRowsAtIndexPaths({indexPath});
                         }));
    });
}

// ---- Actions

void MoreQuestionDetailViewController::pushNextVCWithQuestion(const std::shared_ptr<QuestionModel>& question,
                                                              const std::shared_ptr<AnswerModel>& answer) {
    // A gagged user sees the ban text for 2 seconds and gets no composer.
    if (isGag) {
        TipLabel::showToastWithMessage(banTimeStr, 2.0f, TipLabel::locationBottom);
        return;
    }
    auto* nav = navigationController();
    if (!nav) return;
    // The recommended roles come from the loaded question detail, when there is one. The success
    // block forwards to this screen's own block while it lives, so whoever opened this screen is
    // the one that closes the composer.
    AnwserViewController::open(
        *nav, {.question = question,
               .answer = answer,
               .roleArray = questionDetailResult ? questionDetailResult->recommend
                                                 : QList<std::shared_ptr<RoleModel>>(),
               .cosplayName = cosplayName,
               .coplaySuccessBlock = weakGuard(self(),
                                               [this](const std::shared_ptr<UIViewController>& c,
                                                      const std::shared_ptr<SaveAnswerResult>& result) {
                                                   if (coplaySuccessBlock) coplaySuccessBlock(c, result);
                                               }),
               .sourceVC = sourceVC});
}

void MoreQuestionDetailViewController::deleteAnswerWithId(const QString& questionId, const QString& answerId,
                                                          const std::function<void()>& success) {
    answerActions_->deleteAnswer(
        questionId, answerId,
        weakGuard(self(),
                  [this] {
                      // After a delete, a source screen showing the question detail reloads it;
                      // the caller's `success` is passed along separately.
                      if (auto source = std::dynamic_pointer_cast<QuestionDetailViewController>(sourceVC))
                          source->getQuestionDetail();
                  }),
        success);
}

void MoreQuestionDetailViewController::getAttentionDataWithTheUserId(const QString& userId,
                                                                     const QString& roleId) {
    answerActions_->showAuthor(userId, roleId);
}

void MoreQuestionDetailViewController::reportWithTheUserId(const QString& userId, const QString& questionId) {
    // Made on first use, with this controller as its delegate.
    if (!popoverView_) {
        popoverView_ = PopoverView::create();
        popoverView_->setDelegate(std::static_pointer_cast<PopoverViewDelegate>(self()));
    }
    // Dismissing reports back, which forgets the popover: keep it through the call.
    auto popover = popoverView_;
    popover->dismiss(true);
    answerActions_->report(userId, questionId);
}

void MoreQuestionDetailViewController::alertGuideViewWithAnswer(const AnswerModel& answer) {
    AnswerActions::alertGuide(answer.userName, answer.honour_type, true);
}

// ---- Popover

Implemented MoreQuestionDetailViewController::popoverView(PopoverView& popover, int) {
    // Returns at once; the chosen popover is dismissed after the delay, unless it has already
    // gone.
    std::weak_ptr<PopoverView> weakPopover = std::static_pointer_cast<PopoverView>(popover.sharedView());
    MainQueue::after(kPopoverDismissDelay, [weakPopover] {
        if (auto shown = weakPopover.lock()) shown->dismiss(true);
    });
    return Implemented::yes;
}

Implemented MoreQuestionDetailViewController::popoverViewDidDismiss(PopoverView& popover) {
    // Only the current popover is forgotten, so an older one that finishes dismissing late cannot
    // drop a newer one.
    if (popoverView_.get() == &popover) popoverView_.reset();
    return Implemented::yes;
}
