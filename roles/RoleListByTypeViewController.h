#pragma once
#include "platform/ui/SharedSelf.h"
#include "shell/bases/BaseTableViewController.h"
#include "shell/contracts/RefreshType.h"
#include "shell/contracts/RoleListByTypeScreen.h"

#include <QtCore/QList>

class GetRoleListByTypeParam;
class GetRoleListByTypeResult;
class RoleDetailCell;
class RoleModel;
class RoleTypeModel;

// The roles of one role type (a work: an anime, a game), page by page, under
// a head that shows the type and subscribes it as a home column. Each row
// follows or unfollows its role. The opener sets only the type's id.
class RoleListByTypeViewController : public BaseTableViewController,
                                     public RoleListByTypeScreen,
                                     public SharedSelf<RoleListByTypeViewController> {
public:
    static std::shared_ptr<RoleListByTypeViewController> create();
    ~RoleListByTypeViewController() override;

    static QString titleText();              // "作品详情"
    static QString lastPageText();           // "已经到了最后一页"
    static QString alreadySubscribedText();  // "已经订阅"
    static QString subscribeLimitText();     // "最多订阅12个"
    static constexpr int kSubscribeLimit = 12;
    static constexpr CGFloat kHeaderHeight = 70;
    static constexpr CGFloat kRowHeight = 65;

    QString roleTypeId() const { return roleTypeId_; }
    void setRoleTypeId(const QString& roleTypeId) override { roleTypeId_ = roleTypeId; }
    // Made on first use for the signed-in user and the type; only its page changes.
    std::shared_ptr<GetRoleListByTypeParam> getRoleListByTypeParam();
    QList<std::shared_ptr<RoleModel>>& roleList() { return roleList_; }
    // The type as the last successful reply described it.
    std::shared_ptr<RoleTypeModel> roleType() const { return roleType_; }
    // The type was a home column when the list loaded, or was subscribed here since.
    bool attentioned() const { return attentioned_; }

    UITableViewStyle tableViewStyle() const override { return UITableViewStyle::grouped; }
    void viewDidLoad() override;
    void pullRefresh(qint64 page) override;
    void pushRefresh(qint64 page) override;
    void loadRoles(RefreshType refreshType);
    // The head's subscribe button: given its state, answers the new one.
    bool subscribe(bool selected);
    // Follows or unfollows the row's role; on success flips it in place.
    void attention(RoleDetailCell& cell);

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
    RoleListByTypeViewController();

private:
    void handleReply(const std::shared_ptr<GetRoleListByTypeResult>& result, RefreshType refreshType);

    QString roleTypeId_;
    std::shared_ptr<GetRoleListByTypeParam> param_;
    QList<std::shared_ptr<RoleModel>> roleList_;
    std::shared_ptr<RoleTypeModel> roleType_;
    bool attentioned_ = false;
};
