/*
 * Runs the question detail page. It loads one question with its grouped answers and flattens them
 * into `showAnswerList_`. It shows the first `mainShowCount_` answers as sections: the main answer
 * in the header, then its visible replies as rows. Three more sections follow for related rows. A
 * load moves `currentStateType_` from `notLoaded` to `loaded`, and a reply ban then moves it to
 * `banned`. Both the composer and the action guards read that state. Footers, heights, the share
 * flow, the share sheet and the related rows are helpers made on first use, each given this page.
 * `viewDidLoad` must run first, because it creates `answerActions_`, `headerView_` and
 * `bottomBar_`, which later methods use without a check.
 */
#include "question/QuestionDetailViewController.h"
#include "platform/foundation/WeakGuard.h"
#include "question/views/QuestionPageBars.h"
#include "shell/contracts/NotificationNames.h"

#include "api/client/APITools.h"
#include "api/records/AnswerModel.h"
#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/RoleModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "api/records/UserModel.h"
#include "api/replies/GetAttentionResult.h"
#include "api/replies/GetVirtualRoleIconAndBadgeResult.h"
#include "api/replies/MessageResult.h"
#include "api/replies/QuestionDetailResult.h"
#include "api/replies/SaveAnswerResult.h"
#include "api/requests/GetVirtualRoleIconAndBadgeParam.h"
#include "api/requests/QuestionDeleteParam.h"
#include "api/requests/QuestionDetailParam.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "question/AnswerActions.h"
#include "question/AnswerHeightCache.h"
#include "question/AnswerShareFlow.h"
#include "question/AnswerSuccessViewController.h"
#include "question/AnwserViewController.h"
#include "question/MoreQuestionDetailViewController.h"
#include "question/QuestionAnswerFooters.h"
#include "question/QuestionPageRowWiring.h"
#include "question/cells/QuestionRelatedRows.h"
#include "question/cells/SecondaryAnswerCell.h"
#include "question/popups/QuestionPageShareSheet.h"
#include "question/views/MainAnswerHeaderView.h"
#include "question/views/QuestionHeaderView.h"
#include "question/views/QuestionPageBottomBar.h"
#include "shell/AppDelegate.h"
#include "shell/UserCardFlow.h"
#include "shell/contracts/NamedScreen.h"
#include "shell/contracts/OtherUserInfoCard.h"
#include "shell/contracts/SelectAnswersScreen.h"
#include "shell/screens/WebViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/FDAlertView.h"
#include "widgets/LoadFailedNotice.h"
#include "widgets/TipLabel.h"
#include "widgets/UIViewExtension.h"

namespace {

// The first load shows at most this many answers; each tap of the strip adds `kMoreAnswersStep`
// more.
constexpr qint64 kFirstShownAnswers = 10;
constexpr qint64 kMoreAnswersStep = 20;
constexpr CGFloat kBottomBarHeight = QuestionPageBottomBar::kHeight;
// The cache key that records the first-open hint as already shown.
const QString kFirstOpenKey = QStringLiteral("QuestionDetailViewController");
// Rows reload this long after a reply option was chosen.
constexpr double kReplyReloadDelay = 0.1;

CGFloat questionPageScreenWidth() {
    return UIScreen::mainScreen().bounds().size.width;
}

}  // namespace

std::shared_ptr<QuestionDetailViewController> QuestionDetailViewController::create() {
    return std::shared_ptr<QuestionDetailViewController>(new QuestionDetailViewController());
}

QuestionDetailViewController::QuestionDetailViewController()
    : toolBars_([this](qint64 section) {
          return section >= 0 && section < showAnswerList_.size() ? showAnswerList_.at(section) : nullptr;
      }) {}
QuestionDetailViewController::~QuestionDetailViewController() {
    // A ban reload still pending must not run once the page is gone.
    banReload_.cancel();
}

void QuestionDetailViewController::registerTypes() {
    BaseTableViewController::registerTypes();
    registerType<QuestionDetailViewController, BaseTableViewController>(QuestionDetailScreen::typeName(),
                                                                        "BaseTableViewController");
}

// Before `viewDidLoad` there is no bar yet; `buildBottomBar` applies the stored name when it makes
// the bar.
void QuestionDetailViewController::setCosplayName(const QString& name) {
    cosplayName_ = name;
    if (bottomBar_) updateCenterButtonTitle();
}

// ---- Set-up

void QuestionDetailViewController::viewDidLoad() {
    // The order matters. `answerActions_` must exist before the header and rows are wired, and the
    // header shows the opener's question until a reply replaces it.
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("问题详情"));
    currentStateType_ = StateType::notLoaded;

    answerActions_ = AnswerActions::create(self());
    headerView_ = QuestionHeaderView::create(CGRect(0, 0, questionPageScreenWidth(), 0));
    headerView_->setQuestion(question_);
    QuestionPageRowWiring::wireQuestionHeader(self(), *headerView_);

    auto table = tableView();
    UIEdgeInsets inset = table->contentInset();
    // The table scrolls its last rows clear of the bottom bar, which is pinned over it at the same
    // height.
    inset.bottom = kBottomBarHeight;
    table->setContentInset(inset);
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::none);

    loadRoleIcon();
    buildBottomBar();
    buildNavigationBar();
    showFirstOpenHint();
    // The header starts refreshing at once: the first load begins here.
    setHeaderPullRefresh(true, false);
}

void QuestionDetailViewController::loadRoleIcon() {
    auto param =
        GetVirtualRoleIconAndBadgeParam::paramWithVirtualrole(question_ ? question_->title : QString());
    APITools::GetVirtualRoleIconAndBadgeWithParam(
        param,
        weakGuard(self(),
                  [this](const std::shared_ptr<GetVirtualRoleIconAndBadgeResult>& result) {
                      // Only a successful reply with a picture is taken; otherwise the
                      // share sheet falls back to the question's picture.
                      if (!result || !result->success() || !result->data) return;
                      const QString url = result->data->photoUrl();
                      if (!url.isEmpty()) currentRoleIcon_ = url;
                  }),
        APITools::ignoreFailure());
}

void QuestionDetailViewController::buildBottomBar() {
    UIView* root = view().get();
    bottomBar_ = QuestionPageBottomBar::create();
    root->addSubview(bottomBar_);
    // The bar spans the root view's full width at the bottom and has a fixed height; the table's
    // inset above matches that height.
    bottomBar_->makeConstraints([root](ConstraintMaker& m) {
        m.leading().trailing().bottom().equalTo(root);
        m.height().equalTo(kBottomBarHeight);
    });
    auto page = self();
    const UIControlEvents tap(UIControlEvent::touchUpInside);
    bottomBar_->shareButton()->addTarget(page, &QuestionDetailViewController::shareButtonClick, tap);
    bottomBar_->essenceButton()->addTarget(page, &QuestionDetailViewController::essenceButtonClick, tap);
    bottomBar_->centerButton()->addTarget(page, &QuestionDetailViewController::centerButtonClick, tap);
    // The first title, which covers a cosplay name set before the bar existed.
    updateCenterButtonTitle();
}

// These accessors give null until `buildBottomBar` has run.
UIView* QuestionDetailViewController::bottomBar() const {
    return bottomBar_.get();
}
UIButton* QuestionDetailViewController::centerButton() const {
    return bottomBar_ ? bottomBar_->centerButton().get() : nullptr;
}
UIButton* QuestionDetailViewController::essenceButton() const {
    return bottomBar_ ? bottomBar_->essenceButton().get() : nullptr;
}
UIButton* QuestionDetailViewController::shareButton() const {
    return bottomBar_ ? bottomBar_->shareButton().get() : nullptr;
}

void QuestionDetailViewController::updateCenterButtonTitle() {
    // This dereferences the bar, so it may only run after `buildBottomBar`. `setCosplayName`
    // checks for that case; the load paths come after `viewDidLoad`.
    bottomBar_->showReplyTitle(cosplayName_);
}

void QuestionDetailViewController::buildNavigationBar() {
    newsButton_ = QuestionPageBars::installNewsButton(self());
}

void QuestionDetailViewController::showFirstOpenHint() {
    auto cache = KeyValueCache::shared();
    // No cache, or a stored value under the key, means no hint.
    if (!cache || !cache->get(kFirstOpenKey).isNull()) return;
    const auto views = UINib::loadNibNamed(QStringLiteral("CreateEssenceAlertView"));
    if (!views.empty()) {
        // The last view of the nib is taken as the hint and laid over the whole screen.
        auto hint = views.back();
        hint->setFrame(UIScreen::mainScreen().bounds());
        if (auto container = UIViewExtension::layoutContainerView()) container->addSubview(hint);
    }
    // The key is written even when the nib gave no views, so the hint is tried only once for the
    // cache's lifetime.
    cache->set(kFirstOpenKey, QStringLiteral("firstopen"), KeyValueCache::kDefaultLifetime);
}

// ---- Loading

void QuestionDetailViewController::pullRefresh(qint64) {
    // The page count is ignored; every refresh loads the whole question again.
    getQuestionDetail();
}

void QuestionDetailViewController::getQuestionDetail() {
    // Expanded tool bars are cleared before the request, so their index paths cannot point at rows
    // that a reload rebuilds.
    resetExpandState();
    APITools::QuestionDetailWithParam(
        param_,
        weakGuard(self(),
                  [this](const std::shared_ptr<QuestionDetailResult>& result) { replyArrived(result); }),
        weakGuard(self(), [this](const Error&) {
            // A failed refresh over a loaded page leaves its content as it is; only a page that
            // has never loaded shows the failure notice.
            if (currentStateType_ == StateType::notLoaded) showLoadFailed();
            endRefresh();
        }));
}

void QuestionDetailViewController::showLoadFailed() {
    auto table = tableView();
    table->setTableFooterView(footers().loadFailedView());
    table->reloadData();
}

std::shared_ptr<UIView> QuestionDetailViewController::loadFailedView() {
    return footers().loadFailedView();
}

void QuestionDetailViewController::replyArrived(const std::shared_ptr<QuestionDetailResult>& result) {
    if (result && !result->readable()) {
        // A reply the client could not read is a failed load, never a
        // question without answers: what the page shows stays, and it says so.
        if (currentStateType_ == StateType::notLoaded)
            showLoadFailed();
        else
            LoadFailedNotice::toastOver(*tableView());
        endRefresh();
        return;
    }
    if (result && result->success()) {
        // The state may become `banned` later in this branch, in `applyBanOfReply`.
        currentStateType_ = StateType::loaded;
        questionDetailResult_ = result;
        showAnswerList_.clear();
        if (result->question) {
            headerView_->setQuestion(result->question);
            tableView()->setTableHeaderView(headerView_);
        }
        const auto groups = result->answerGroups();
        for (quint64 g = 0; g < groups.size(); ++g) {
            const auto& group = *groups[g];
            if (group.isEmpty()) continue;
            // Each group's first answer is marked with its group's position plus one: group 0
            // gives 1, group 2 gives 3. Empty groups are skipped but still use up their number.
            if (group.first()) group.first()->mainAnswerTopViewType = g + 1;
            for (const auto& answer : group)
                if (answer) showAnswerList_.append(answer);
        }
        // For example, 4 answers show 4 and 25 answers show 10.
        mainShowCount_ = std::min<qint64>(showAnswerList_.size(), kFirstShownAnswers);
        // One pinned answer anywhere takes the pin option from every answer;
        // otherwise only answers from the sixth on may be pinned.
        const bool anyPinned = std::any_of(showAnswerList_.begin(), showAnswerList_.end(),
                                           [](const auto& a) { return a->isTop; });
        for (qsizetype i = 0; i < showAnswerList_.size(); ++i) {
            const auto& answer = showAnswerList_.at(i);
            if (anyPinned)
                answer->showSettingTop = false;
            else
                answer->couldSettingTop = i >= 5;
            // At most 3 replies are visible at first: 2 replies show 2, and 5 replies show 3. The
            // strip then appears on the second of those rows.
            const qint64 replies = answer->answerSecondaryVos.size();
            answer->showChildCount = replies < 4 ? replies : 3;
        }
        applyBanOfReply(*result);
    }
    // A null or unsuccessful reply still comes here, leaving the state and list as they were but
    // reloading the table and ending the refresh.
    finishLoad();
}

void QuestionDetailViewController::finishLoad() {
    // Only the answers about to be shown, and their visible replies, are measured here.
    calculateHeightWithMainShowCount(mainShowCount_);
    auto table = tableView();
    // Before the first successful load an empty list means nothing is known yet.
    if (currentStateType_ == StateType::notLoaded)
        table->setTableFooterView(footers().loadFailedView());
    else
        table->setTableFooterView(showAnswerList_.isEmpty() ? noResultBackgroundView() : UIView::create());
    table->reloadData();
    endRefresh();
}

// ---- Measuring

void QuestionDetailViewController::calculateHeightWithMainShowCount(qint64 count) {
    // A count below 1 measures nothing. The loop also stops at the list's end, so a count larger
    // than the list is harmless.
    if (count < 1) return;
    for (qint64 i = 0; i < count && i < showAnswerList_.size(); ++i) {
        const auto& answer = showAnswerList_.at(i);
        calculateMainAnswerHeaderViewHeightWithMainAnswer(answer);
        for (qint64 row = 0; row < answer->showChildCount && row < answer->answerSecondaryVos.size(); ++row)
            calculateSecondaryAnswerCellHeightWithSecondaryAnswer(answer->answerSecondaryVos.at(row));
    }
}

double QuestionDetailViewController::calculateSecondaryAnswerCellHeightWithSecondaryAnswer(
    const std::shared_ptr<SecondaryAnswerModel>& reply) {
    // Every reply is measured at the full screen width.
    return heights().secondaryAnswerCellHeight(reply, questionPageScreenWidth());
}

double QuestionDetailViewController::calculateMainAnswerHeaderViewHeightWithMainAnswer(
    const std::shared_ptr<MainAnswerModel>& answer) {
    return heights().mainAnswerHeaderHeight(answer, questionPageScreenWidth());
}

AnswerHeightCache& QuestionDetailViewController::heights() {
    // Made on first use and kept for the page's life.
    if (!heights_) heights_ = std::make_unique<AnswerHeightCache>();
    return *heights_;
}

// ---- More answers

QuestionAnswerFooters& QuestionDetailViewController::footers() {
    // Made on first use. It holds the page weakly, so the strip's target depends on the page being
    // alive when the strip is made.
    if (!footers_) footers_ = std::make_unique<QuestionAnswerFooters>(self());
    return *footers_;
}

std::shared_ptr<LoadMoreView> QuestionDetailViewController::loadMoreView() {
    return footers().loadMoreView();
}

void QuestionDetailViewController::loadMore() {
    const qint64 entries = showAnswerList_.size();
    // The count grows by 20 but never past the list: with 50 answers it goes 10, 30, 50; with 25
    // it goes from 10 straight to 25.
    mainShowCount_ =
        entries < mainShowCount_ + kMoreAnswersStep ? entries : mainShowCount_ + kMoreAnswersStep;
    calculateHeightWithMainShowCount(mainShowCount_);
    tableView()->reloadData();
}

std::shared_ptr<UIView> QuestionDetailViewController::noResultBackgroundView() {
    return footers().noResultBackgroundView();
}

std::shared_ptr<UIView> QuestionDetailViewController::makeNoResultBackgroundView(CGFloat width) {
    return QuestionAnswerFooters::makeNoResultBackgroundView(width);
}

// ---- Tool bars

void QuestionDetailViewController::resetExpandState() {
    toolBars_.reset();
}

void QuestionDetailViewController::toggleMainAnswerToolBar(qint64 section) {
    // Every toggle reloads the whole table.
    toolBars_.toggleMainAnswer(section, [this] { tableView()->reloadData(); });
}

void QuestionDetailViewController::toggleSecondaryAnswerToolBar(const IndexPath& indexPath) {
    toolBars_.toggleReply(indexPath, [this] { tableView()->reloadData(); });
}

Implemented QuestionDetailViewController::didSelectRowAtIndexPath(UITableView&, const IndexPath& indexPath) {
    // Only answer sections toggle reply tool bars; taps on related rows are passed over here.
    if (indexPath.section() < mainShowCount_) toggleSecondaryAnswerToolBar(indexPath);
    return Implemented::yes;
}

// ---- More replies

void QuestionDetailViewController::applyLoadMoreStrip(MainAnswerModel& answer, qint64 row) {
    // This runs for every cell and every height request, so each reply's strip flags always follow
    // the answer's current `showChildCount`.
    if (row < 0 || row >= answer.answerSecondaryVos.size()) return;
    const auto& reply = answer.answerSecondaryVos.at(row);
    const qint64 total = answer.answerSecondaryVos.size();
    // With 3 visible of 8 replies, row 1 carries the strip and its tip shows min(5, 10) = 5. Every
    // other row has its flags cleared.
    if (row == answer.showChildCount - 2 && answer.showChildCount < total) {
        reply->showLoadMore = true;
        reply->showLoadMoreText =
            QStringLiteral("更多 %1 条回复").arg(std::min<qint64>(total - answer.showChildCount, 10));
    } else {
        reply->showLoadMore = false;
        reply->showLoadMoreText = QString();
    }
}

void QuestionDetailViewController::showMoreReplies(const std::shared_ptr<MainAnswerModel>& answer) {
    if (!answer) return;
    const qint64 total = answer->answerSecondaryVos.size();
    // With up to 20 replies, all of them open in place on this page.
    if (total <= 20) {
        for (const auto& reply : answer->answerSecondaryVos) {
            if (!reply->showLoadMore) continue;
            // A height of 0 makes the former strip row be measured again without the strip.
            reply->viewHeight = 0;
            reply->showLoadMore = false;
        }
        answer->showChildCount = total;
        tableView()->reloadData();
        return;
    }
    // Above 20 replies, a separate page shows them all.
    auto more = MoreQuestionDetailViewController::create();
    more->questionDetailResult = questionDetailResult_;
    // A copy for the other page: its own display state and reply records.
    auto copy = answer->copy();
    QList<std::shared_ptr<SecondaryAnswerModel>> replies;
    for (const auto& reply : answer->answerSecondaryVos) {
        auto c = reply->copy();
        c->showLoadMore = false;
        replies.append(c);
    }
    copy->answerSecondaryVos = replies;
    copy->showChildCount = total;
    more->mainAnswer = copy;
    more->cosplayName = cosplayName_;
    more->sourceVC = std::static_pointer_cast<UIViewController>(self());
    // An answer saved on the other page is handled here, as one saved from this page would be,
    // while this page is alive.
    more->coplaySuccessBlock = weakGuard(self(), [this](const std::shared_ptr<UIViewController>& composer,
                                                        const std::shared_ptr<SaveAnswerResult>& result) {
        coplaySuccessWithAnwserVC(composer, result);
    });
    // A ban carries over, so the other page refuses to reply with the same text.
    if (currentStateType_ == StateType::banned) {
        more->isGag = true;
        more->banTimeStr = banTimeStr_;
    }
    if (auto* nav = navigationController()) nav->pushViewController(more, true);
}

void QuestionDetailViewController::coplaySuccessWithAnwserVC(
    const std::shared_ptr<UIViewController>& composer, const std::shared_ptr<SaveAnswerResult>& result) {
    // This strong hold keeps the page alive while the composer leaves and the reload is requested.
    auto keep = self();
    // The composer's own way back: to its source screen, else one level.
    if (auto answering = std::dynamic_pointer_cast<AnwserViewController>(composer))
        answering->back();
    else if (auto* nav = navigationController())
        nav->popViewControllerAnimated(true);
    // The question is loaded again so that the new answer appears.
    getQuestionDetail();

    const bool popup = result && result->popup;
    // With `popup` set, either callback shows the honour alert. Without it, only the second shows
    // the success screen.
    HomeCacheTool::addAnswerCountWithDefaultBlock(weakGuard(keep,
                                                            [this, popup, result] {
                                                                if (popup) alertHonorAfterAnswer(result);
                                                            }),
                                                  weakGuard(keep, [this, popup, result] {
                                                      if (popup)
                                                          alertHonorAfterAnswer(result);
                                                      else
                                                          showAnswerSuccess();
                                                  }));
}

void QuestionDetailViewController::alertHonorAfterAnswer(const std::shared_ptr<SaveAnswerResult>& result) {
    // The share flow is created here if it does not exist yet.
    shareFlow().alertHonorAfterAnswer(result);
}

void QuestionDetailViewController::showAnswerSuccess() {
    shareFlow().showAnswerSuccess();
}

QString QuestionDetailViewController::sharePlatformOfClientType(quint64 clientType) {
    return AnswerShareFlow::sharePlatformOfClientType(clientType);
}

std::shared_ptr<QuestionModel> QuestionDetailViewController::shownQuestion() const {
    // Before a reply has loaded, or when it has no question, the opener's question stands in.
    return questionDetailResult_ && questionDetailResult_->question ? questionDetailResult_->question
                                                                    : question_;
}

AnswerShareFlow& QuestionDetailViewController::shareFlow() {
    if (!shareFlow_) {
        // Until a reply has loaded, the opener's question: never an empty one.
        shareFlow_ = AnswerShareFlow::create(
            self(),
            weakGuard(self(), [this]() -> std::shared_ptr<QuestionModel> { return shownQuestion(); }));
    }
    return *shareFlow_;
}

const std::shared_ptr<AnswerSuccessViewController>& QuestionDetailViewController::successVC() const {
    static const std::shared_ptr<AnswerSuccessViewController> none;
    // Without a flow, a static empty pointer is returned by reference, so reading this never
    // creates a flow.
    return shareFlow_ ? shareFlow_->successVC() : none;
}

void QuestionDetailViewController::shareToPlatformType(const QString& platformType) {
    shareFlow().shareToPlatformType(platformType);
}

std::shared_ptr<UIViewController> QuestionDetailViewController::sharePresenter() {
    return shareFlow().sharePresenter();
}

// ---- Replying to an answer

std::shared_ptr<AnswerModel> QuestionDetailViewController::answerModelFromMainAnswer(
    const MainAnswerModel& answer) {
    // Only these eight fields are mapped from the main answer's fields; every other field of the
    // new record keeps its default.
    auto model = std::make_shared<AnswerModel>();
    model->id = answer.mainId;
    model->roleId = answer.mainRoleId;
    model->fk_question_id = answer.mainFkQuestionId;
    model->userid = answer.mainFkUnitUserId;
    model->name = answer.mainUserName;
    model->photourl = answer.mainPhotoUrl;
    model->flag = answer.mainFlag;
    model->answer = answer.mainAnswer;
    return model;
}

std::shared_ptr<AnswerModel> QuestionDetailViewController::answerModelFromReply(
    const SecondaryAnswerModel& reply) {
    // This is the same mapping as for a main answer, taken from the reply's fields.
    auto model = std::make_shared<AnswerModel>();
    model->id = reply.secondaryId;
    model->roleId = reply.secondaryRoleId;
    model->fk_question_id = reply.secondaryFkQuestionId;
    model->userid = reply.secondaryFkUnitUserId;
    model->name = reply.secondaryUserName;
    model->photourl = reply.secondaryPhotoUrl;
    model->flag = reply.secondaryFlag;
    model->answer = reply.secondaryAnswer;
    return model;
}

void QuestionDetailViewController::replyToMainAnswer(const std::shared_ptr<MainAnswerModel>& answer) {
    if (!answer) return;
    // With no question and the answer as target, the composer writes a reply to that answer.
    pushNextVCWithQuestion(nullptr, answerModelFromMainAnswer(*answer));
    HomeCacheTool::setReadWithId(answer->mainId);
    // Rows reload after `kReplyReloadDelay`, and only while the page is alive.
    MainQueue::after(kReplyReloadDelay, weakGuard(self(), [this] { tableView()->reloadData(); }));
}

void QuestionDetailViewController::replyToReply(const std::shared_ptr<SecondaryAnswerModel>& reply,
                                                const IndexPath& indexPath) {
    if (!reply) return;
    pushNextVCWithQuestion(nullptr, answerModelFromReply(*reply));
    HomeCacheTool::setReadWithId(reply->secondaryId);
    MainQueue::after(kReplyReloadDelay, weakGuard(self(), [this, indexPath] {
                         // The row may have gone with a reload in between.
                         auto table = tableView();
                         if (indexPath.section() < table->numberOfSections() &&
                             indexPath.row() < table->numberOfRowsInSection(indexPath.section()))
                             table->reloadRowsAtIndexPaths({indexPath});
                     }));
}

// ---- Ban

std::optional<QuestionDetailViewController::BanWindow> QuestionDetailViewController::banWindow(
    const QString& presentTime, const QString& failureTime) {
    // Gives nothing when there is no ban; otherwise gives its text and the seconds until it ends.
    return ReplyBanWindow::between(presentTime, failureTime);
}

void QuestionDetailViewController::applyBanOfReply(const QuestionDetailResult& result) {
    // One pending reload at a time: each load decides it afresh.
    banReload_.cancel();
    // The handle is emptied at once, so after a cancel no stale handle is left when no new reload
    // is set.
    banReload_ = PerformHandle();
    const auto ban = banWindow(result.presentTime, result.failureTime);
    if (!ban) {
        // The ban may have just ended: the button offers replying again.
        banTimeStr_.clear();
        updateCenterButtonTitle();
        return;
    }
    // When the ban ends, for example after 90 seconds, the question loads again and this method
    // decides afresh.
    banReload_ = MainQueue::after(double(ban->seconds), weakGuard(self(), [this] { getQuestionDetail(); }));
    bottomBar_->showBanText(ban->text);
    // This overrides the `loaded` just set in `replyArrived`, which blocks the composer.
    currentStateType_ = StateType::banned;
    banTimeStr_ = ban->text;
}

void QuestionDetailViewController::centerButtonClick() {
    // With a question and no answer, the composer writes a new answer to the question.
    pushNextVCWithQuestion(questionDetailResult_ ? questionDetailResult_->question : nullptr, nullptr);
}

void QuestionDetailViewController::pushNextVCWithQuestion(const std::shared_ptr<QuestionModel>& question,
                                                          const std::shared_ptr<AnswerModel>& answer) {
    // Nothing opens until a load has succeeded and given a result, since the composer needs
    // `recommend` from it.
    if (currentStateType_ == StateType::notLoaded || !questionDetailResult_) return;
    if (currentStateType_ == StateType::banned) {
        // While banned, the ban text is shown for 2 seconds at the bottom instead.
        TipLabel::showToastWithMessage(banTimeStr_, 2.0f, TipLabel::locationBottom);
        return;
    }
    auto* nav = navigationController();
    if (!nav) return;
    AnwserViewController::open(
        *nav, {.question = question,
               .answer = answer,
               .roleArray = questionDetailResult_->recommend,
               .cosplayName = cosplayName_,
               .coplaySuccessBlock = weakGuard(self(),
                                               [this](const std::shared_ptr<UIViewController>& c,
                                                      const std::shared_ptr<SaveAnswerResult>& result) {
                                                   coplaySuccessWithAnwserVC(c, result);
                                               }),
               .sourceVC = std::static_pointer_cast<UIViewController>(self())});
}

// ---- Sections

DelegateAnswer<qint64> QuestionDetailViewController::numberOfSectionsInTableView(UITableView&) {
    // The answer sections come first. With 10 shown, sections 10, 11 and 12 hold the related rows.
    return mainShowCount_ + 3;
}

qint64 QuestionDetailViewController::numberOfRowsInSection(UITableView&, qint64 section) {
    if (section < mainShowCount_) {
        if (showAnswerList_.isEmpty()) return 0;
        const auto& answer = showAnswerList_.at(section);
        // The visible count is capped at the replies present, so a stale `showChildCount` never
        // reads past the list.
        return std::min<qint64>(answer->showChildCount, answer->answerSecondaryVos.size());
    }
    // Every section after the answers has a single row.
    return 1;
}

DelegateAnswer<CGFloat> QuestionDetailViewController::heightForHeaderInSection(UITableView&, qint64 section) {
    if (section < mainShowCount_ && !showAnswerList_.isEmpty())
        return calculateMainAnswerHeaderViewHeightWithMainAnswer(showAnswerList_.at(section));
    // Sections that are not answers get a near-zero header.
    return 0.1;
}

DelegateAnswer<std::shared_ptr<UIView>> QuestionDetailViewController::viewForHeaderInSection(
    UITableView& table, qint64 section) {
    if (section >= mainShowCount_ || showAnswerList_.isEmpty()) return std::shared_ptr<UIView>();
    const auto& answer = showAnswerList_.at(section);
    // Headers are reused by an identifier chosen from the answer, then sized to the height stored
    // on the answer.
    auto header = MainAnswerHeaderView::headerWithTableView(
        table, MainAnswerHeaderView::reuseIdentifierWithMainAnswer(*answer));
    header->setFrame(CGRect(0, 0, questionPageScreenWidth(), answer->viewHeight));
    header->setMainAnswer(answer);
    // Header actions are wired again on each reuse, so they act on the answer just set.
    QuestionPageRowWiring::wireMainAnswerHeader(self(), *header);
    return std::static_pointer_cast<UIView>(header);
}

DelegateAnswer<CGFloat> QuestionDetailViewController::heightForFooterInSection(UITableView&, qint64 section) {
    // Both footer methods pass the same counts, so a footer's height and its view always agree.
    return QuestionAnswerFooters::height(section, mainShowCount_, showAnswerList_.size());
}

DelegateAnswer<std::shared_ptr<UIView>> QuestionDetailViewController::viewForFooterInSection(UITableView&,
                                                                                             qint64 section) {
    return footers().view(section, mainShowCount_, showAnswerList_.size());
}

// ---- Related rows

QuestionRelatedRows& QuestionDetailViewController::relatedRows() {
    // Made on first use and kept for the page's life.
    if (!relatedRows_) relatedRows_ = std::make_unique<QuestionRelatedRows>(self());
    return *relatedRows_;
}

bool QuestionDetailViewController::isWebLink(const QString& link) {
    return link.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
           link.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
}

void QuestionDetailViewController::openAdvertLink(const QString& link) {
    // Web links only, secure ones too; any other scheme does nothing.
    if (!isWebLink(link)) return;
    auto* nav = navigationController();
    if (!nav) return;
    auto web = WebViewController::create();
    web->setUrl(link);
    nav->pushViewController(web, true);
}

// ---- Rows

std::shared_ptr<UITableViewCell> QuestionDetailViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    // A section's offset past the shown answers picks a related row: offsets 0, 1 and 2 for the
    // three sections after the answers. When no row comes back, the section is an answer section.
    if (auto row = QuestionRelatedRows::rowAfterAnswers(indexPath.section() - mainShowCount_))
        return relatedRows().cell(table, *row);
    const auto& answer = showAnswerList_.at(indexPath.section());
    // The strip flags are set before the reuse identifier is chosen, so a strip row and a plain
    // row never share a cell.
    applyLoadMoreStrip(*answer, indexPath.row());
    const auto& reply = answer->answerSecondaryVos.at(indexPath.row());
    auto cell = SecondaryAnswerCell::cellWithTableView(
        table, SecondaryAnswerCell::reuseIdentifierWithSecondaryAnswer(*reply));
    cell->setSecondaryAnswer(reply);
    QuestionPageRowWiring::wireReplyCell(self(), *cell, answer, reply, indexPath);
    return cell;
}

DelegateAnswer<CGFloat> QuestionDetailViewController::heightForRowAtIndexPath(UITableView& table,
                                                                              const IndexPath& indexPath) {
    // The same mapping as in `cellForRowAtIndexPath`. The table may ask for a height before the
    // cell exists, so the strip flags are set here too.
    if (auto row = QuestionRelatedRows::rowAfterAnswers(indexPath.section() - mainShowCount_))
        return relatedRows().height(table, *row, heights());
    const auto& answer = showAnswerList_.at(indexPath.section());
    applyLoadMoreStrip(*answer, indexPath.row());
    return calculateSecondaryAnswerCellHeightWithSecondaryAnswer(
        answer->answerSecondaryVos.at(indexPath.row()));
}

// ---- Bar actions

void QuestionDetailViewController::essenceButtonClick() {
    if (currentStateType_ == StateType::notLoaded || !questionDetailResult_) return;
    // Nothing opens if the picker screen cannot be made or there is no navigation controller.
    auto [screen, picker] = NamedScreen<SelectAnswersScreen>::make();
    auto* nav = navigationController();
    if (!picker || !nav) return;
    // The loaded question is used if there is one, else the opener's.
    const auto& loaded = questionDetailResult_->question ? questionDetailResult_->question : question_;
    picker->setQuestion(loaded);
    // The picker's load parameters are set only when a question is known. They are built from the
    // current user and that question.
    if (loaded)
        picker->setParam(QuestionDetailParam::paramWithUserId(
            AppDelegate::user()->userid, loaded->questionId(), loaded->questionName(), loaded->typeId));
    picker->setSourceController(std::static_pointer_cast<UIViewController>(self()));
    // The picker gets the whole answer list, not only the answers shown.
    picker->appendShowAnswers(showAnswerList_);
    nav->pushViewController(screen, true);
}

void QuestionDetailViewController::newsButtonClick() {
    auto* nav = navigationController();
    if (!nav) return;
    auto web = WebViewController::create();
    const auto& loaded = questionDetailResult_ ? questionDetailResult_->question : nullptr;
    // The loaded question's web link is used; before a load the page opens without a URL.
    web->setUrl(loaded ? loaded->webLink : QString());
    nav->pushViewController(web, true);
}

// ---- Actions on the question, an answer or a reply

void QuestionDetailViewController::praiseMainAnswer(MainAnswerHeaderView& header) {
    const auto answer = header.mainAnswer();
    if (!answer) return;
    // A weak reference, so praise that completes after the header has gone touches nothing.
    std::weak_ptr<MainAnswerHeaderView> weakHeader =
        std::static_pointer_cast<MainAnswerHeaderView>(header.sharedView());
    answerActions_->praise(answer->mainId, answer->mainXiliNum, answer->mainUserName, [weakHeader, answer] {
        // The header is refreshed from the same answer record, which the praise action is expected
        // to update.
        if (auto h = weakHeader.lock()) h->setMainAnswer(answer);
    });
}

void QuestionDetailViewController::praiseReply(SecondaryAnswerCell& cell) {
    const auto reply = cell.secondaryAnswer();
    if (!reply) return;
    // The cell is held weakly as well; the cell is refreshed with the reply record captured here.
    std::weak_ptr<SecondaryAnswerCell> weakCell =
        std::static_pointer_cast<SecondaryAnswerCell>(cell.sharedView());
    answerActions_->praise(reply->secondaryId, reply->secondaryXiliNum, reply->secondaryUserName,
                           [weakCell, reply] {
                               if (auto c = weakCell.lock()) c->setSecondaryAnswer(reply);
                           });
}

void QuestionDetailViewController::pinMainAnswer(const std::shared_ptr<MainAnswerModel>& answer) {
    if (!answer) return;
    // The answer's current pin flag goes along with the request.
    answerActions_->pin(answer->isTop, answer->mainId,
                        [answer, ifAlive = weakGuard(self(), [this] { getQuestionDetail(); })] {
                            // The record is marked pinned at once. The page reloads only if it is
                            // still alive; the marking does not depend on that.
                            answer->isTop = true;
                            ifAlive();
                        });
}

void QuestionDetailViewController::attentionVirtualRoleWithRoleId(const QString& roleId) {
    // No callbacks are passed for this overload.
    attentionVirtualRoleWithRoleId(roleId, nullptr, nullptr);
}

void QuestionDetailViewController::reportWithTheUserId(const QString& userId, const QString& questionId) {
    answerActions_->report(userId, questionId);
}

void QuestionDetailViewController::deleteAnswerWithId(const QString& questionId, const QString& answerId) {
    // A deletion reloads the question, but only while the page is alive.
    answerActions_->deleteAnswer(questionId, answerId, weakGuard(self(), [this] { getQuestionDetail(); }));
}

void QuestionDetailViewController::deleteQuestionWithId(const QString& questionId) {
    auto user = AppDelegate::user();
    APITools::QuestionDeleteWithParam(
        QuestionDeleteParam::paramWithUserId(user ? user->userid : QString(),
                                             user ? user->userKey() : QString(), questionId),
        weakGuard(self(),
                  [this](const std::shared_ptr<MessageResult>& result) {
                      // A failed or unsuccessful deletion does nothing.
                      if (!result || !result->success()) return;
                      auto& center = NotificationCenter::defaultCenter();
                      // Other screens are told that the question list has changed before this page
                      // closes.
                      center.post(QString(kUpdatequestionDataNotification));
                      center.post(QString(kSendQuestionSusccessNotification));
                      TipLabel::showToastWithMessage(
                          QStringLiteral("删除成功"), 0.5f, TipLabel::locationMiddle,
                          weakGuard(self(), [this] {
                              // The page leaves after the toast, and only if it is still alive and
                              // in a navigation stack.
                              if (navigationController())
                                  navigationController()->popViewControllerAnimated(true);
                          }));
                  }),
        APITools::ignoreFailure());
}

void QuestionDetailViewController::alertGuideViewWithAnswer(const AnswerModel& answer) {
    // Its headers and rows show badges of types 0 and 1 only: no guide for others.
    AnswerActions::alertGuide(answer.userName, answer.honour_type, false);
}

void QuestionDetailViewController::getAttentionDataWithTheUserId(const QString& userId,
                                                                 const QString& roleId) {
    answerActions_->showAuthor(userId, roleId);
}

std::shared_ptr<GetAttentionResult> QuestionDetailViewController::attentionResult() const {
    // These accessors give null until `viewDidLoad` has created `answerActions_`.
    return answerActions_ ? answerActions_->cardFlow().attentionResult() : nullptr;
}

std::shared_ptr<OtherUserInfoCard> QuestionDetailViewController::otherUserInfoView() const {
    return answerActions_ ? answerActions_->cardFlow().card() : nullptr;
}

std::shared_ptr<FDAlertView> QuestionDetailViewController::alertView() const {
    return answerActions_ ? answerActions_->cardFlow().alertView() : nullptr;
}

void QuestionDetailViewController::openRolePage(const QString& roleId, const QString& roleName) {
    answerActions_->openRolePage(roleId, roleName);
}

// ---- The share sheet and invitations

QuestionPageShareSheet& QuestionDetailViewController::shareSheet() {
    // The share sheet is made on first use; every share and invite call below goes through it.
    if (!shareSheet_) shareSheet_ = std::make_unique<QuestionPageShareSheet>(self());
    return *shareSheet_;
}

std::shared_ptr<UIView> QuestionDetailViewController::shareView() {
    return shareSheet().view();
}

void QuestionDetailViewController::shareButtonClick() {
    shareSheet().show();
}

QString QuestionDetailViewController::titleForShareView(qint64 index) {
    return shareSheet().title(index);
}

QString QuestionDetailViewController::imageForShareView(qint64 index) {
    return shareSheet().image(index);
}

void QuestionDetailViewController::inviteRoleAction() {
    // Invitations go through the same share sheet as the share button.
    shareSheet().inviteRole();
}

void QuestionDetailViewController::inviteCosplayerAction() {
    shareSheet().inviteCosplayer();
}
