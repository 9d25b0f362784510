#pragma once
#include "platform/ui/SharedSelf.h"
#include "shell/bases/BaseTableViewController.h"
#include "shell/contracts/AnswerListScreen.h"
#include "shell/contracts/ShareSheet.h"

#include <QtCore/QHash>
#include <QtCore/QList>

class AnswerActions;
class AnswerBaseCell;
class AnswerListParam;
class AnswerListResult;
class AnswerModel;
class AnswerShareFlow;
class AnswerSuccessViewController;
class QuestionHeaderView;
class QuestionModel;
class SaveAnswerResult;
class UIButton;
class UIImageView;

// One question with all of its answers as one flat list (main answers and
// replies alike), then related questions and an advert; a bar to answer in
// a role and to share. Opened with its request, then pushed; it loads once
// when shown, after an answer sent from it and after a deletion.
class AnswerListViewController : public BaseTableViewController,
                                 public AnswerListScreen,
                                 public ShareSheetDataSource,
                                 public SharedSelf<AnswerListViewController> {
public:
    static std::shared_ptr<AnswerListViewController> create();
    ~AnswerListViewController() override;
    static void registerTypes();  // "AnswerListViewController"

    static constexpr CGFloat kBarHeight = 50;

    // ---- Set by the opener.
    const std::shared_ptr<AnswerListParam>& param() const { return param_; }
    void setParam(const std::shared_ptr<AnswerListParam>& param) override { param_ = param; }
    QString cosplayName() const { return cosplayName_; }
    void setCosplayName(const QString& cosplayName) override;

    // ---- State.
    const std::shared_ptr<AnswerListResult>& answerResult() const { return answerResult_; }
    const std::shared_ptr<QuestionHeaderView>& headerView() const { return headerView_; }
    const QHash<QString, std::shared_ptr<UITableViewCell>>& offscreenCells() const { return offscreenCells_; }
    // Answers grouped under their main answers (convertDataWithAnswerListResult).
    QList<QList<std::shared_ptr<AnswerModel>>>& sectionArrays() { return sectionArrays_; }
    std::shared_ptr<UIImageView> shareImage();
    std::shared_ptr<UIView> shareContentView();
    std::shared_ptr<UIView> noResultBackgroundView();
    const std::shared_ptr<AnswerSuccessViewController>& successVC() const;
    UIButton* newsButton() const { return newsButton_.get(); }
    UIButton* centerButton() const { return centerButton_.get(); }
    UIButton* shareButton() const { return shareButton_.get(); }
    UIView* bottomBar() const { return bottomBar_.get(); }

    // ---- Loading.
    void getAnswerList();
    void pullRefresh(qint64 page) override;
    // What a list reply does: a successful one replaces the list; any reply
    // then picks the footer from the rows shown and reloads.
    void replyArrived(const std::shared_ptr<AnswerListResult>& result);

    // ---- Actions.
    void centerButtonClick();
    void shareButtonClick();
    void newsButtonClick();
    void deleteAnswer(const std::shared_ptr<AnswerModel>& answer);
    void alertGuideViewWithAnswer(const AnswerModel& answer);
    void openAdvertLink(const QString& link);
    void openRecommendedQuestion(qint64 index);
    // Follows a role, offering a login first; the outcome is not looked at.
    // Nothing on the list calls it.
    using BaseViewController::attentionVirtualRoleWithRoleId;
    void attentionVirtualRoleWithRoleId(const QString& roleId);
    // Appends to sectionArrays one group per main answer of the reply: the
    // main answer, then its replies in reply order. Nothing on the list
    // calls it.
    void convertDataWithAnswerListResult(const AnswerListResult& result);
    // After an answer saved from the bar (`fromRow` false) or from a row.
    void coplaySuccessWithAnwserVC(const std::shared_ptr<UIViewController>& composer,
                                   const std::shared_ptr<SaveAnswerResult>& result, bool fromRow);

    // ---- Sharing.
    // Made once, platforms only; null when no sheet is registered.
    std::shared_ptr<UIView> shareView();
    // Nothing is shared before the first list reply has loaded.
    void shareToPlatformType(const QString& platformType);
    std::shared_ptr<UIViewController> sharePresenter();
    qint64 moreItemCountForShareView() override { return 0; }
    QString titleForShareView(qint64) override { return QString(); }
    QString imageForShareView(qint64) override { return QString(); }

    // ---- Life cycle and table.
    void viewDidLoad() override;
    void backAction() override;
    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    DelegateAnswer<CGFloat> heightForHeaderInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForFooterInSection(UITableView& table, qint64 section) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    AnswerListViewController();

private:
    void buildBottomBar();
    void buildNavigationBar();
    void updateCenterButtonTitle();
    bool hasRecommend() const;
    bool hasAdvert() const;
    void fillAnswerCell(AnswerBaseCell& cell, const IndexPath& indexPath);
    void wireAnswerCell(AnswerBaseCell& cell);
    void fillRecommendCell(class RecommondViewCell& cell);
    void pushComposer(const std::shared_ptr<QuestionModel>& question,
                      const std::shared_ptr<AnswerModel>& answer, bool fromRow);
    AnswerShareFlow& shareFlow();

    std::shared_ptr<AnswerListParam> param_;
    QString cosplayName_;
    std::shared_ptr<AnswerListResult> answerResult_;
    std::shared_ptr<QuestionHeaderView> headerView_;
    QHash<QString, std::shared_ptr<UITableViewCell>> offscreenCells_;
    QList<QList<std::shared_ptr<AnswerModel>>> sectionArrays_;
    std::shared_ptr<UIImageView> shareImage_;
    std::shared_ptr<UIView> shareContentView_;
    std::shared_ptr<UIView> shareView_;
    std::shared_ptr<UIView> noResultBackgroundView_;
    std::shared_ptr<AnswerActions> answerActions_;
    std::shared_ptr<AnswerShareFlow> shareFlow_;
    std::shared_ptr<UIView> bottomBar_;
    std::shared_ptr<UIButton> centerButton_;
    std::shared_ptr<UIButton> shareButton_;
    std::shared_ptr<UIButton> newsButton_;
};
