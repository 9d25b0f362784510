#pragma once
#include "platform/ui/SharedSelf.h"
#include "shell/bases/BaseTableViewController.h"
#include "shell/contracts/RefreshType.h"

#include <QtCore/QList>

class PraiseInfoModel;
class PraiseListParam;

// The roles the signed-in user has played, each with how often and the
// praise it earned; a role's picture opens its page.
class MinePraiseViewController : public BaseTableViewController, public SharedSelf<MinePraiseViewController> {
public:
    static std::shared_ptr<MinePraiseViewController> create();
    ~MinePraiseViewController() override;

    static QString lastPageText() { return QStringLiteral("已到最后一页"); }
    static constexpr CGFloat kRowHeight = 80;

    // Made on first use for the account of that moment, then kept.
    std::shared_ptr<PraiseListParam> praiseListParam();
    QList<std::shared_ptr<PraiseInfoModel>>& praiseItems() { return praiseItems_; }

    void viewDidLoad() override;
    void pullRefresh(qint64 page) override;
    void pushRefresh(qint64 page) override;
    void getPraiseListWithRefreshType(RefreshType refreshType);

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    MinePraiseViewController();

private:
    std::shared_ptr<PraiseInfoModel> itemAt(const IndexPath& indexPath) const;
    void openRole(const PraiseInfoModel& item);

    std::shared_ptr<PraiseListParam> param_;
    QList<std::shared_ptr<PraiseInfoModel>> praiseItems_;
};
