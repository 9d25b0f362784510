#pragma once
#include "shell/screens/OtherUserCardViewController.h"

#include <QtCore/QList>

class HonorModel;
class OtherHonorHeaderView;
class GetOtherUserHonorListParam;

// Another user's honors as a card over that user's space: the user's picture and name on top, then page by
// page each honor with its badge and, when earned, the special badge. Read-only.
class OtherUserHonorViewController : public OtherUserCardViewController {
public:
    static std::shared_ptr<OtherUserHonorViewController> create();
    ~OtherUserHonorViewController() override;

    // Made on first use for otherUserId(), page 1; only its page changes.
    std::shared_ptr<GetOtherUserHonorListParam> getOtherUserHonorListParam();
    const QList<std::shared_ptr<HonorModel>>& otherUserHonorList() const { return otherUserHonorList_; }
    // Loaded on first use from its view resource.
    std::shared_ptr<OtherHonorHeaderView> otherHonorHeaderView();

    void viewDidLoad() override;
    void pullRefresh(qint64 page) override;
    void pushRefresh(qint64 page) override;
    // refreshType 0 replaces the rows, 1 appends.
    void getOtherUserHonorListWithRefreshType(quint64 refreshType);

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;

protected:
    OtherUserHonorViewController();

private:
    std::shared_ptr<OtherUserHonorViewController> self() {
        return std::static_pointer_cast<OtherUserHonorViewController>(shared_from_this());
    }

    std::shared_ptr<GetOtherUserHonorListParam> param_;
    QList<std::shared_ptr<HonorModel>> otherUserHonorList_;
    std::shared_ptr<OtherHonorHeaderView> header_;
};
