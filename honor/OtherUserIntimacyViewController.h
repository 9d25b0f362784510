#pragma once
#include "platform/ui/SharedSelf.h"
#include "shell/contracts/RefreshType.h"
#include "shell/screens/OtherUserCardViewController.h"

#include <QtCore/QList>

class IntimacyModel;
class OtherUserIntimacyHeaderView;
class GetOtherUserIntimacyListParam;

// Another user's intimacy as a card over that user's space: the user's picture and name on top, then page by
// page each role with the relation name claimed and the highest reward reached. Read-only.
class OtherUserIntimacyViewController : public OtherUserCardViewController,
                                        public SharedSelf<OtherUserIntimacyViewController> {
public:
    static std::shared_ptr<OtherUserIntimacyViewController> create();
    ~OtherUserIntimacyViewController() override;

    // Made on first use for otherUserId(), page 1; only its page changes.
    std::shared_ptr<GetOtherUserIntimacyListParam> getOtherUserIntimacyListParam();
    const QList<std::shared_ptr<IntimacyModel>>& otherUserIntimacyList() const {
        return otherUserIntimacyList_;
    }
    // Loaded on first use from its view resource.
    std::shared_ptr<OtherUserIntimacyHeaderView> otherUserIntimacyHeaderView();

    void getOtherUserIntimacyListWithRefreshType(RefreshType refreshType);

protected:
    OtherUserIntimacyViewController();
    std::shared_ptr<OtherUserCardHeaderView> cardHeaderView() override;
    void loadCardPage(qint64 page, RefreshType refreshType) override;
    qint64 cardRowCount() const override { return otherUserIntimacyList_.size(); }
    std::shared_ptr<UITableViewCell> cardCellForRow(UITableView& table, qint64 row) override;

private:
    std::shared_ptr<GetOtherUserIntimacyListParam> param_;
    QList<std::shared_ptr<IntimacyModel>> otherUserIntimacyList_;
    std::shared_ptr<OtherUserIntimacyHeaderView> header_;
};
