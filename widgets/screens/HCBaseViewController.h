#pragma once

#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/bases/BaseViewController.h"

#include <vector>

class HCCommonGroup;
class UITableView;

// A settings screen: a grouped table whose sections are `groups` and whose
// rows are their items. Selecting a row opens the item's screen, then runs
// its operation.
class HCBaseViewController : public BaseViewController,
                             public UITableViewDataSource,
                             public UITableViewDelegate {
public:
    static std::shared_ptr<HCBaseViewController> create();
    static void registerTypes();

    std::shared_ptr<UITableView> tableView();
    std::vector<std::shared_ptr<HCCommonGroup>>& groups() { return groups_; }

    void viewDidLoad() override;
    void setupTableView();

    // Appends a new group and returns it.
    std::shared_ptr<HCCommonGroup> commonGroup();
    void addCommonGroup(const std::shared_ptr<HCCommonGroup>& group);
    // Null outside the groups.
    std::shared_ptr<HCCommonGroup> commonGroupWithSection(qint64 section) const;

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    DelegateAnswer<QString> titleForHeaderInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<QString> titleForFooterInSection(UITableView& table, qint64 section) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    HCBaseViewController();

private:
    std::shared_ptr<UITableView> tableView_;
    std::vector<std::shared_ptr<HCCommonGroup>> groups_;
};
