#pragma once
#include "platform/foundation/Lifetime.h"
#include "platform/ui/SharedSelf.h"
#include "shell/bases/BaseTableViewController.h"
#include "shell/contracts/RefreshType.h"

#include <QtCore/QHash>
#include <QtCore/QList>

class InviteReplayListParam;
class QuestionModel;

// The invitation letters ("邀请信"): the questions others invited the user to
// answer, page by page, as question rows in the invitation mode. Letters
// under review or rejected only say why they cannot be answered; the others
// open the question page and are marked read.
class InviteReplayListViewController : public BaseTableViewController,
                                       public SharedSelf<InviteReplayListViewController> {
public:
    static std::shared_ptr<InviteReplayListViewController> create();
    ~InviteReplayListViewController() override;

    static QString titleText();        // "邀请信"
    static QString lastPageText();     // "已到最后一页"
    static QString underReviewText();  // "问题正在审核中,不能回复"
    static QString rejectedText();     // "问题未通过审核,不能回复"

    // For the account signed in when first used; made again after a
    // login-state change, so another account never gets these letters.
    std::shared_ptr<InviteReplayListParam> inviteReplayListParam();
    QList<std::shared_ptr<QuestionModel>>& questionArray() { return questionArray_; }
    // One measuring row per reuse identifier.
    QHash<QString, std::shared_ptr<UITableViewCell>>& offscreenCells() { return offscreenCells_; }

    void viewDidLoad() override;
    void pullRefresh(qint64 page) override;
    void pushRefresh(qint64 page) override;
    // A replace empties the rows whatever the reply says.
    void getInviteReplayListWithRefreshType(RefreshType refreshType);

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    InviteReplayListViewController();

private:
    std::shared_ptr<QuestionModel> questionAt(const IndexPath& indexPath) const;
    void loginStateChanged();

    std::shared_ptr<InviteReplayListParam> param_;
    QList<std::shared_ptr<QuestionModel>> questionArray_;
    QHash<QString, std::shared_ptr<UITableViewCell>> offscreenCells_;
    // Replies to a request made for an earlier account are dropped.
    quint64 generation_ = 0;
    Lifetime observers_;
};
