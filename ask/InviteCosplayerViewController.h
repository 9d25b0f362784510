#pragma once

#include "platform/ui/SharedSelf.h"
#include "shell/bases/BaseTableViewController.h"
#include "shell/contracts/InviteCosplayerScreen.h"

#include <QtCore/QList>

class CosplayerModel;
class GetUserListByRoleNameResult;
class InviteReplayParam;
class QuestionModel;
class UIButton;
class UILabel;

// The invitation sheet of an existing question: up to ten users who play its
// role, the user's intimacy points with the role less 4 per chosen user, and
// one invitation for all chosen users, at most one success per device a day.
// The question page shows its view in the shared bottom sheet.
class InviteCosplayerViewController : public BaseTableViewController,
                                      public InviteCosplayerScreen,
                                      public SharedSelf<InviteCosplayerViewController> {
public:
    static std::shared_ptr<InviteCosplayerViewController> create();
    ~InviteCosplayerViewController() override;

    static QString inviteStateKey();  // "InviteCosplayerStateKey", in the key-value cache
    static constexpr qint64 kListSize = 10;

    std::shared_ptr<QuestionModel> question() const override { return question_; }
    void setQuestion(std::shared_ptr<QuestionModel> question) override { question_ = std::move(question); }

    UILabel* topTileLabel() const { return topTileLabel_.get(); }
    UILabel* inviteStaleLabel() const { return inviteStaleLabel_.get(); }
    UIButton* inviteButton() const { return inviteButton_.get(); }
    const QList<std::shared_ptr<CosplayerModel>>& cosplayers() const { return cosplayers_; }
    std::shared_ptr<GetUserListByRoleNameResult> getUserListByRoleNameResult() const { return listResult_; }
    // Made on first use (a row or the invite button).
    std::shared_ptr<InviteReplayParam> inviteReplayParam();

    // Whether the device sent a successful invitation in the last 24 hours.
    static bool hasInvitedToday();

    void getCosplayerList();
    void updateTopTileLabelScore(qint64 score);
    void initInviteStaleLabel();
    void inviteButtonClick();

    void loadView() override;
    void viewDidLoad() override;
    void pullRefresh(qint64 page) override;
    void pushRefresh(qint64 page) override;

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    InviteCosplayerViewController();

private:
    qint64 score() const;
    void followUserOfCell(const std::shared_ptr<CosplayerModel>& model);

    std::shared_ptr<QuestionModel> question_;
    std::shared_ptr<UILabel> topTileLabel_;
    std::shared_ptr<UILabel> inviteStaleLabel_;
    std::shared_ptr<UIButton> inviteButton_;
    QList<std::shared_ptr<CosplayerModel>> cosplayers_;
    std::shared_ptr<GetUserListByRoleNameResult> listResult_;
    std::shared_ptr<InviteReplayParam> inviteReplayParam_;
};
