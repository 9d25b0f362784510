#pragma once
#include "platform/ui/SharedSelf.h"
#include "shell/contracts/RefreshType.h"
#include "shell/screens/OtherUserCardViewController.h"

#include <QtCore/QList>

class CosplayRoleModel;
class GetCosplayRoleListByOtherUserParam;
class OtherCosplayRoleHeaderView;

// Another user's cosplay roles as a card over that user's space: the user's
// avatar and name on top, then page by page each role played with how often
// the user answered as it.
class OtherUserCosplayRolesViewController : public OtherUserCardViewController,
                                            public SharedSelf<OtherUserCosplayRolesViewController> {
public:
    static std::shared_ptr<OtherUserCosplayRolesViewController> create();
    ~OtherUserCosplayRolesViewController() override;

    // Made on first use for otherUserId(); only its page changes.
    std::shared_ptr<GetCosplayRoleListByOtherUserParam> getOtherUserCosRoleListParam();
    QList<std::shared_ptr<CosplayRoleModel>>& otherUserCosRoleList() { return otherUserCosRoleList_; }
    // Loaded on first use from its view resource.
    std::shared_ptr<OtherCosplayRoleHeaderView> otherCosplayRoleHeaderView();

    void loadCosplayRoles(RefreshType refreshType);

protected:
    OtherUserCosplayRolesViewController();
    std::shared_ptr<OtherUserCardHeaderView> cardHeaderView() override;
    void loadCardPage(qint64 page, RefreshType refreshType) override;
    qint64 cardRowCount() const override { return otherUserCosRoleList_.size(); }
    std::shared_ptr<UITableViewCell> cardCellForRow(UITableView& table, qint64 row) override;

private:
    std::shared_ptr<GetCosplayRoleListByOtherUserParam> param_;
    QList<std::shared_ptr<CosplayRoleModel>> otherUserCosRoleList_;
    std::shared_ptr<OtherCosplayRoleHeaderView> header_;
};
