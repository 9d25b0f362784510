#pragma once
#include "platform/ui/PopoverView.h"
#include "platform/ui/SharedSelf.h"
#include "question/AnswerToolBarState.h"
#include "shell/bases/BaseTableViewController.h"

#include <QtCore/QHash>

#include <functional>
#include <optional>

class AnswerActions;
class AnswerModel;
class FDAlertView;
class GetAttentionResult;
class MainAnswerHeaderView;
class MainAnswerModel;
class OtherUserInfoCard;
class QuestionDetailResult;
class QuestionModel;
class SaveAnswerResult;
class SecondaryAnswerCell;
class SecondaryAnswerModel;

// The page of all replies of one main answer, opened from the question page
// when an answer has more replies than fit in place. It shows what the
// question page hands it and loads nothing; praise, pin and deletions change
// the records it was given.
class MoreQuestionDetailViewController : public BaseTableViewController,
                                         public PopoverViewDelegate,
                                         public SharedSelf<MoreQuestionDetailViewController> {
public:
    static std::shared_ptr<MoreQuestionDetailViewController> create();
    ~MoreQuestionDetailViewController() override;

    static constexpr double kReadyDelay = 0.01;
    static constexpr qint64 kMoreRepliesStep = 30;

    // ---- Set by the opener.
    std::shared_ptr<QuestionDetailResult> questionDetailResult;
    std::shared_ptr<MainAnswerModel> mainAnswer;
    QString cosplayName;
    // The question page, told to load again after a deletion. Held for the
    // page's life; it lies beneath this page in the stack.
    std::shared_ptr<UIViewController> sourceVC;
    // Called with the composer and the saved answer's reply after an answer
    // written from this page was saved.
    std::function<void(const std::shared_ptr<UIViewController>& composer,
                       const std::shared_ptr<SaveAnswerResult>& result)>
        coplaySuccessBlock;
    bool isGag = false;
    QString banTimeStr;

    // ---- State.
    bool didReady() const { return didReady_; }
    const QHash<QString, std::shared_ptr<UIView>>& offscreenCells() const { return offscreenCells_; }
    std::optional<IndexPath> mainAnswerExpandIndexPath() const {
        return toolBars_.mainAnswerExpandIndexPath();
    }
    std::optional<IndexPath> secondaryAnswerExpandIndexPath() const {
        return toolBars_.secondaryAnswerExpandIndexPath();
    }
    const std::shared_ptr<AnswerActions>& answerActions() const { return answerActions_; }
    std::shared_ptr<OtherUserInfoCard> otherUserInfoView() const;
    std::shared_ptr<FDAlertView> alertView() const;
    std::shared_ptr<GetAttentionResult> attentionResult() const;
    const std::shared_ptr<PopoverView>& popoverView() const { return popoverView_; }

    // ---- Measuring and showing.
    void delayLoadData();
    double calculateSecondaryAnswerCellHeightWithSecondaryAnswer(
        const std::shared_ptr<SecondaryAnswerModel>& reply);
    double calculateMainAnswerHeaderHeight();
    // Up to 30 more replies; the count is ignored.
    void pushRefresh(qint64 page) override;
    void showMoreReplies();
    void resetExpandState();
    void toggleMainAnswerToolBar();
    void toggleSecondaryAnswerToolBar(const IndexPath& indexPath);

    // ---- Actions.
    void pushNextVCWithQuestion(const std::shared_ptr<QuestionModel>& question,
                                const std::shared_ptr<AnswerModel>& answer);
    // On success: "删除成功", `success` once the toast has gone, and at once
    // the question page loads again. Anything else: nothing.
    void deleteAnswerWithId(const QString& questionId, const QString& answerId,
                            const std::function<void()>& success);
    void getAttentionDataWithTheUserId(const QString& userId, const QString& roleId);
    void reportWithTheUserId(const QString& userId, const QString& questionId);
    void alertGuideViewWithAnswer(const AnswerModel& answer);
    void praiseReply(SecondaryAnswerCell& cell, const std::shared_ptr<SecondaryAnswerModel>& reply,
                     const IndexPath& indexPath);

    // ---- Popover.
    Implemented popoverView(PopoverView& popover, int index) override;
    Implemented popoverViewDidDismiss(PopoverView& popover) override;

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
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    Implemented willDisplayCell(UITableView& table, UITableViewCell& cell,
                                const IndexPath& indexPath) override;

protected:
    MoreQuestionDetailViewController();

private:
    qint64 shownReplies() const;
    void applyLoadMoreStrip(qint64 row);
    void wireHeader(MainAnswerHeaderView& header);
    void wireReplyCell(SecondaryAnswerCell& cell, const std::shared_ptr<SecondaryAnswerModel>& reply,
                       const IndexPath& indexPath);
    QString loadedQuestionId() const;

    std::shared_ptr<AnswerActions> answerActions_;
    bool didReady_ = false;
    QHash<QString, std::shared_ptr<UIView>> offscreenCells_;
    AnswerToolBarState toolBars_;
    std::shared_ptr<PopoverView> popoverView_;
};
