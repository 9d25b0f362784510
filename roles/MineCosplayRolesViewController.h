#pragma once
#include "platform/ui/SharedSelf.h"
#include "shell/bases/BaseTableViewController.h"
#include "shell/contracts/RefreshType.h"

#include <QtCore/QList>

class CosplayRoleModel;
class GetCosplayRoleListByUserParam;
class MineCosplayRoleCell;

// The roles the signed-in user has played, page by page: plays left, times
// played, praises earned and a follow button per role, under a one-line note
// on how plays are earned. A child page of the user's roles screen; nothing
// is passed in.
class MineCosplayRolesViewController : public BaseTableViewController,
                                       public SharedSelf<MineCosplayRolesViewController> {
public:
    static std::shared_ptr<MineCosplayRolesViewController> create();
    ~MineCosplayRolesViewController() override;

    static QString headerText();    // how plays are earned
    static QString lastPageText();  // "已到最后一页"
    static constexpr CGFloat kHeaderHeight = 25;
    static constexpr CGFloat kRowHeight = 70;

    // Made on first use for the signed-in user; only its page changes.
    std::shared_ptr<GetCosplayRoleListByUserParam> getCosplayRoleListByUserParam();
    QList<std::shared_ptr<CosplayRoleModel>>& cosplayRoleList() { return cosplayRoleList_; }

    UITableViewStyle tableViewStyle() const override { return UITableViewStyle::grouped; }
    void viewDidLoad() override;
    void pullRefresh(qint64 page) override;
    void pushRefresh(qint64 page) override;
    void loadCosplayRoles(RefreshType refreshType);
    // Follows or unfollows the cell's role; on success flips it in place.
    void attention(MineCosplayRoleCell& cell);

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    DelegateAnswer<CGFloat> heightForHeaderInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<std::shared_ptr<UIView>> viewForHeaderInSection(UITableView& table,
                                                                   qint64 section) override;
    DelegateAnswer<CGFloat> heightForFooterInSection(UITableView& table, qint64 section) override;

protected:
    MineCosplayRolesViewController();

private:
    std::shared_ptr<GetCosplayRoleListByUserParam> param_;
    QList<std::shared_ptr<CosplayRoleModel>> cosplayRoleList_;
};
