#pragma once
#include "shell/screens/OtherUserCardViewController.h"

#include <QtCore/QList>

class CosplayRoleModel;
class GetCosplayRoleListByOtherUserParam;
class OtherCosplayRoleHeaderView;

// Another user's cosplay roles as a card over that user's space: the user's
// avatar and name on top, then page by page each role played with how often
// the user answered as it.
class OtherUserCosplayRolesViewController : public OtherUserCardViewController {
public:
    static std::shared_ptr<OtherUserCosplayRolesViewController> create();
    ~OtherUserCosplayRolesViewController() override;

    // Made on first use for otherUserId(); only its page changes.
    std::shared_ptr<GetCosplayRoleListByOtherUserParam> getOtherUserCosRoleListParam();
    QList<std::shared_ptr<CosplayRoleModel>>& otherUserCosRoleList() { return otherUserCosRoleList_; }
    // Loaded on first use from its view resource.
    std::shared_ptr<OtherCosplayRoleHeaderView> otherCosplayRoleHeaderView();

    void viewDidLoad() override;
    void pullRefresh(qint64 page) override;
    void pushRefresh(qint64 page) override;
    // refreshType 0 replaces the rows, 1 appends.
    void loadCosplayRoles(quint64 refreshType);

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;

protected:
    OtherUserCosplayRolesViewController();

private:
    std::shared_ptr<OtherUserCosplayRolesViewController> self() {
        return std::static_pointer_cast<OtherUserCosplayRolesViewController>(shared_from_this());
    }

    std::shared_ptr<GetCosplayRoleListByOtherUserParam> param_;
    QList<std::shared_ptr<CosplayRoleModel>> otherUserCosRoleList_;
    std::shared_ptr<OtherCosplayRoleHeaderView> header_;
};
