#pragma once
#include "platform/ui/SharedSelf.h"
#include "shell/contracts/RefreshType.h"
#include "shell/screens/OtherUserCardViewController.h"

#include <QtCore/QList>

class HonorModel;
class OtherHonorHeaderView;
class GetOtherUserHonorListParam;

// Another user's honors as a card over that user's space: the user's picture and name on top, then page by
// page each honor with its badge and, when earned, the special badge. Read-only.
class OtherUserHonorViewController : public OtherUserCardViewController,
                                     public SharedSelf<OtherUserHonorViewController> {
public:
    static std::shared_ptr<OtherUserHonorViewController> create();
    ~OtherUserHonorViewController() override;

    // Made on first use for otherUserId(), page 1; only its page changes.
    std::shared_ptr<GetOtherUserHonorListParam> getOtherUserHonorListParam();
    const QList<std::shared_ptr<HonorModel>>& otherUserHonorList() const { return otherUserHonorList_; }
    // Loaded on first use from its view resource.
    std::shared_ptr<OtherHonorHeaderView> otherHonorHeaderView();

    void getOtherUserHonorListWithRefreshType(RefreshType refreshType);

protected:
    OtherUserHonorViewController();
    std::shared_ptr<OtherUserCardHeaderView> cardHeaderView() override;
    void loadCardPage(qint64 page, RefreshType refreshType) override;
    qint64 cardRowCount() const override { return otherUserHonorList_.size(); }
    std::shared_ptr<UITableViewCell> cardCellForRow(UITableView& table, qint64 row) override;

private:
    std::shared_ptr<GetOtherUserHonorListParam> param_;
    QList<std::shared_ptr<HonorModel>> otherUserHonorList_;
    std::shared_ptr<OtherHonorHeaderView> header_;
};
