#pragma once
#include "shell/BaseTableViewController.h"
#include "widgets/ADView.h"

#include <QtCore/QList>

class ADLinkModel;

// The own-space tab's root. For now, signed in, it shows the banner of the
// user-info reply's ads; a tap opens the ad's page.
class MineSpaceViewController : public BaseTableViewController,
                                public ADViewDataSource,
                                public ADViewDelegate {
public:
    static std::shared_ptr<MineSpaceViewController> create();
    ~MineSpaceViewController() override;

    static constexpr CGFloat bannerRowHeight = 100.5;

    const QList<std::shared_ptr<ADLinkModel>>& ads() const { return ads_; }
    std::shared_ptr<ADView> adView();

    void viewDidAppear(bool animated) override;

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

    DelegateAnswer<QStringList> itemsForADView(ADView& view) override;
    DelegateAnswer<bool> shoudAutoScroll(ADView& view) override;
    Implemented selectedItemIndex(ADView& view, qint64 index) override;

protected:
    MineSpaceViewController();

private:
    void getUserInfo();
    std::shared_ptr<ADView> adView_;
    QList<std::shared_ptr<ADLinkModel>> ads_;
};
