#pragma once
#include "platform/foundation/PerformHandle.h"
#include "platform/ui/SharedSelf.h"
#include "question/AnswerToolBarState.h"
#include "question/ReplyBanWindow.h"
#include "shell/bases/BaseTableViewController.h"
#include "shell/contracts/QuestionDetailScreen.h"
#include "shell/contracts/ShareSheet.h"

#include <QtCore/QList>

#include <optional>

class AnswerActions;
class AnswerHeightCache;
class AnswerShareFlow;
class AnswerModel;
class FDAlertView;
class GetAttentionResult;
class OtherUserInfoCard;
class AnswerSuccessViewController;
class LoadMoreView;
class MainAnswerHeaderView;
class MainAnswerModel;
class QuestionDetailParam;
class QuestionDetailResult;
class QuestionHeaderView;
class QuestionAnswerFooters;
class QuestionModel;
class QuestionPageBottomBar;
class QuestionPageShareSheet;
class QuestionRelatedRows;
class SaveAnswerResult;
class SecondaryAnswerCell;
class SecondaryAnswerModel;
class UIButton;

// The question page: the question in a header, its main answers in three
// groups (newest, followed, hottest), related news and questions, and a
// bottom bar with the reply button, the essence-picture entry and sharing.
// Opened by any list with the question and its request, then pushed.
class QuestionDetailViewController : public BaseTableViewController,
                                     public QuestionDetailScreen,
                                     public ShareSheetDataSource,
                                     public SharedSelf<QuestionDetailViewController> {
public:
    static std::shared_ptr<QuestionDetailViewController> create();
    ~QuestionDetailViewController() override;
    static void registerTypes();  // "QuestionDetailViewController"

    // ---- Set by the opener before the page shows.
    const std::shared_ptr<QuestionModel>& question() const { return question_; }
    // The loaded question, with its counts; the opener's until a load succeeds.
    std::shared_ptr<QuestionModel> shownQuestion() const;
    void setQuestion(const std::shared_ptr<QuestionModel>& question) override { question_ = question; }
    const std::shared_ptr<QuestionDetailParam>& param() const { return param_; }
    void setParam(const std::shared_ptr<QuestionDetailParam>& param) override { param_ = param; }
    QString cosplayName() const { return cosplayName_; }
    void setCosplayName(const QString& name);

    // ---- State.
    // Until the first load succeeds the reply and essence actions are shut.
    enum class StateType : quint64 { loaded = 0, banned = 2, notLoaded = ~quint64(0) };
    const std::shared_ptr<QuestionDetailResult>& questionDetailResult() const {
        return questionDetailResult_;
    }
    const QList<std::shared_ptr<MainAnswerModel>>& showAnswerList() const { return showAnswerList_; }
    qint64 mainShowCount() const { return mainShowCount_; }
    StateType currentStateType() const { return currentStateType_; }
    QString banTimeStr() const { return banTimeStr_; }
    // The one reload waiting for the ban's end; a new ban replaces it, a load
    // without a ban cancels it.
    bool banReloadPending() const { return banReload_.isPending(); }
    // The last answer-success screen this page presented; kept after it closed.
    const std::shared_ptr<AnswerSuccessViewController>& successVC() const;
    std::optional<IndexPath> mainAnswerExpandIndexPath() const {
        return toolBars_.mainAnswerExpandIndexPath();
    }
    std::optional<IndexPath> secondaryAnswerExpandIndexPath() const {
        return toolBars_.secondaryAnswerExpandIndexPath();
    }
    QString currentRoleIcon() const { return currentRoleIcon_; }
    const std::shared_ptr<QuestionHeaderView>& headerView() const { return headerView_; }
    std::shared_ptr<LoadMoreView> loadMoreView();
    std::shared_ptr<UIView> noResultBackgroundView();
    // Stands in the list while no load has succeeded and the last one failed.
    std::shared_ptr<UIView> loadFailedView();
    // The picture under an empty list of answers, `width` wide.
    static std::shared_ptr<UIView> makeNoResultBackgroundView(CGFloat width);
    UIView* bottomBar() const;
    UIButton* centerButton() const;
    UIButton* essenceButton() const;
    UIButton* shareButton() const;
    UIButton* newsButton() const { return newsButton_.get(); }

    // ---- Loading and measuring.
    void getQuestionDetail();
    // What a reply of the detail request does: a successful one replaces the
    // answers; any reply then measures, picks the footer and reloads.
    void replyArrived(const std::shared_ptr<QuestionDetailResult>& result);
    void pullRefresh(qint64 page) override;
    void loadMore();
    void calculateHeightWithMainShowCount(qint64 count);
    double calculateMainAnswerHeaderViewHeightWithMainAnswer(const std::shared_ptr<MainAnswerModel>& answer);
    double calculateSecondaryAnswerCellHeightWithSecondaryAnswer(
        const std::shared_ptr<SecondaryAnswerModel>& reply);
    void resetExpandState();

    // ---- Replies.
    // The more-replies strip: under the second-to-last shown reply while
    // more replies exist; every other shown reply carries none.
    void applyLoadMoreStrip(MainAnswerModel& answer, qint64 row);
    // The strip's tap: up to 20 replies open in place, more open the page of
    // all replies with copies of the answer and its replies.
    void showMoreReplies(const std::shared_ptr<MainAnswerModel>& answer);
    // A reply row's tap: opens or closes its tool bar, one open on the page.
    void toggleSecondaryAnswerToolBar(const IndexPath& indexPath);
    // A main answer's tap: opens or closes its tool bar, one open on the page.
    void toggleMainAnswerToolBar(qint64 section);
    // After an answer written here or from the page of all replies was
    // saved: back to this page, which loads again.
    void coplaySuccessWithAnwserVC(const std::shared_ptr<UIViewController>& composer,
                                   const std::shared_ptr<SaveAnswerResult>& result);
    // The answer composer for the question, or for an answer when `answer`
    // is set: nothing before the first load, the ban's text while banned.
    void pushNextVCWithQuestion(const std::shared_ptr<QuestionModel>& question,
                                const std::shared_ptr<AnswerModel>& answer);
    // The reply button: the loaded question.
    void centerButtonClick();
    // "我要回复" on a main answer (its section) or a reply: the composer gate
    // with the record as the answer; the record is marked read and its rows
    // reload 0.1 s later whether or not the gate lets the user in.
    void replyToMainAnswer(const std::shared_ptr<MainAnswerModel>& answer);
    void replyToReply(const std::shared_ptr<SecondaryAnswerModel>& reply, const IndexPath& indexPath);
    static std::shared_ptr<AnswerModel> answerModelFromMainAnswer(const MainAnswerModel& answer);
    static std::shared_ptr<AnswerModel> answerModelFromReply(const SecondaryAnswerModel& reply);

    // ---- Ban: the seconds until it ends and the reply button's text.
    using BanWindow = ReplyBanWindow;
    static std::optional<BanWindow> banWindow(const QString& presentTime, const QString& failureTime);

    // ---- After an answer. The counted fifth answer without an honour shows
    // the success screen; its platforms share the question.
    void showAnswerSuccess();
    // Client type 1-5 to the share platform's name; other numbers null.
    static QString sharePlatformOfClientType(quint64 clientType);
    // Shares the loaded question (the opener's before the first load) to
    // one platform, then earns the share star.
    void shareToPlatformType(const QString& platformType);
    // The success screen while it is on screen, else the page.
    std::shared_ptr<UIViewController> sharePresenter();
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

    // ---- Actions on the question, an answer or a reply.
    const std::shared_ptr<AnswerActions>& answerActions() const { return answerActions_; }
    // The report sheet; the id is sent as the report's `qid`.
    void reportWithTheUserId(const QString& userId, const QString& questionId);
    // On success the page loads again.
    void deleteAnswerWithId(const QString& questionId, const QString& answerId);
    // On success the question lists hear of it and the page closes once the
    // toast has gone.
    void deleteQuestionWithId(const QString& questionId);
    void alertGuideViewWithAnswer(const AnswerModel& answer);
    void getAttentionDataWithTheUserId(const QString& userId, const QString& roleId);
    std::shared_ptr<GetAttentionResult> attentionResult() const;
    std::shared_ptr<OtherUserInfoCard> otherUserInfoView() const;
    std::shared_ptr<FDAlertView> alertView() const;
    // The role's page, made by name; nothing when none is registered.
    void openRolePage(const QString& roleId, const QString& roleName);
    void praiseMainAnswer(MainAnswerHeaderView& header);
    void praiseReply(SecondaryAnswerCell& cell);
    void pinMainAnswer(const std::shared_ptr<MainAnswerModel>& answer);
    // Follows a role, offering a login first; nothing on the page calls it.
    using BaseViewController::attentionVirtualRoleWithRoleId;
    void attentionVirtualRoleWithRoleId(const QString& roleId);

    // ---- The share sheet: the platforms, then inviting the person behind
    // the role and the role's players.
    void shareButtonClick();
    // Made once; null when no sheet is registered.
    std::shared_ptr<UIView> shareView();
    qint64 moreItemCountForShareView() override { return 2; }
    QString titleForShareView(qint64 index) override;
    QString imageForShareView(qint64 index) override;
    void inviteRoleAction();
    void inviteCosplayerAction();

    // ---- Bar actions.
    void essenceButtonClick();
    void newsButtonClick();
    // The advert's tap: an http or https link (either case) opens in the web
    // page; other links do nothing.
    static bool isWebLink(const QString& link);
    void openAdvertLink(const QString& link);

    // ---- Life cycle and table.
    void viewDidLoad() override;
    UITableViewStyle tableViewStyle() const override { return UITableViewStyle::grouped; }
    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    DelegateAnswer<CGFloat> heightForHeaderInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<std::shared_ptr<UIView>> viewForHeaderInSection(UITableView& table,
                                                                   qint64 section) override;
    DelegateAnswer<CGFloat> heightForFooterInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<std::shared_ptr<UIView>> viewForFooterInSection(UITableView& table,
                                                                   qint64 section) override;

protected:
    QuestionDetailViewController();

private:
    void loadRoleIcon();
    void buildBottomBar();
    void buildNavigationBar();
    void showFirstOpenHint();
    void finishLoad();
    void showLoadFailed();
    void updateCenterButtonTitle();
    void applyBanOfReply(const QuestionDetailResult& result);
    void alertHonorAfterAnswer(const std::shared_ptr<SaveAnswerResult>& result);
    AnswerShareFlow& shareFlow();
    AnswerHeightCache& heights();
    QuestionRelatedRows& relatedRows();
    QuestionPageShareSheet& shareSheet();
    QuestionAnswerFooters& footers();

    std::shared_ptr<QuestionModel> question_;
    std::shared_ptr<QuestionDetailParam> param_;
    QString cosplayName_;
    std::shared_ptr<QuestionDetailResult> questionDetailResult_;
    QList<std::shared_ptr<MainAnswerModel>> showAnswerList_;
    qint64 mainShowCount_ = 0;
    StateType currentStateType_ = StateType::notLoaded;
    QString banTimeStr_;
    PerformHandle banReload_;
    std::shared_ptr<AnswerShareFlow> shareFlow_;
    std::shared_ptr<AnswerActions> answerActions_;
    std::unique_ptr<QuestionPageShareSheet> shareSheet_;
    std::unique_ptr<AnswerHeightCache> heights_;
    std::unique_ptr<QuestionRelatedRows> relatedRows_;
    AnswerToolBarState toolBars_;
    QString currentRoleIcon_;
    std::shared_ptr<QuestionHeaderView> headerView_;
    std::unique_ptr<QuestionAnswerFooters> footers_;
    std::shared_ptr<QuestionPageBottomBar> bottomBar_;
    std::shared_ptr<UIButton> newsButton_;
};
