#pragma once
#include "shell/bases/BaseTableViewController.h"
#include "shell/contracts/RefreshType.h"

#include <QtCore/QList>

#include <memory>

class InvitationListParam;
class InvitationModel;

// The users who follow the signed-in user, page by page; read-only. A tap
// on an avatar opens that user's space.
class MineFansViewController : public BaseTableViewController {
public:
    static std::shared_ptr<MineFansViewController> create();
    ~MineFansViewController() override;

    static constexpr CGFloat kRowHeight = 64;

    // Made on first read for the account's user and page 1; kept for the
    // screen's life.
    std::shared_ptr<InvitationListParam> invitationListParam();
    const QList<std::shared_ptr<InvitationModel>>& fansArray() const { return fansArray_; }

    void viewDidLoad() override;
    void pullRefresh(qint64 page) override;
    void pushRefresh(qint64 page) override;
    // A replace empties the rows only when the reply succeeds.
    void getInvitationListWithRefreshType(RefreshType refreshType);

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    DelegateAnswer<CGFloat> estimatedHeightForRowAtIndexPath(UITableView& table,
                                                             const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;

protected:
    MineFansViewController();

private:
    std::shared_ptr<InvitationListParam> invitationListParam_;
    QList<std::shared_ptr<InvitationModel>> fansArray_;
};
