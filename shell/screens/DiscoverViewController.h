#pragma once
#include "shell/bases/BaseTableViewController.h"

// The Discover tab's root: a fixed two-row menu. The first row's two buttons
// open the user and role rankings, the second row opens friend search. It
// loads nothing and never refreshes.
class DiscoverViewController : public BaseTableViewController {
public:
    static std::shared_ptr<DiscoverViewController> create();
    ~DiscoverViewController() override;

    static inline const QString kRankCellIdentifier = QStringLiteral("DiscoverRankCellID");
    static inline const QString kSearchCellIdentifier = QStringLiteral("DiscoverCellID1");
    static constexpr int kSearchImageTag = 3000;

    void viewDidLoad() override;

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> estimatedHeightForRowAtIndexPath(UITableView& table,
                                                             const IndexPath& indexPath) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    DiscoverViewController();

private:
    std::shared_ptr<UITableViewCell> rankCell(UITableView& table);
    std::shared_ptr<UITableViewCell> searchCell(UITableView& table);
    void openRank(const QString& title, int rankType);
};
