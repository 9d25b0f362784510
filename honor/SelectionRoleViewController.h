#pragma once

#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/BaseViewController.h"
#include "shell/SelectionRoleScreen.h"

#include <QtCore/QList>

class HonorModel;
class UITableView;

// "荣誉": the user's honours, one of which may be chosen as a role. "确定"
// turns the choice into a role (or none) and calls confirmBlock; the
// opener closes the screen.
class SelectionRoleViewController : public BaseViewController,
                                    public SelectionRoleScreen,
                                    public UITableViewDataSource,
                                    public UITableViewDelegate {
public:
    static std::shared_ptr<SelectionRoleViewController> create();
    ~SelectionRoleViewController() override;
    static void registerTypes();  // "SelectionRoleViewController"

    std::shared_ptr<RoleModel> selectRole() const override { return selectRole_; }
    void setSelectRole(const std::shared_ptr<RoleModel>& role) override { selectRole_ = role; }
    void setConfirmBlock(ConfirmBlock block) override { confirmBlock_ = std::move(block); }

    const QList<std::shared_ptr<HonorModel>>& honors() const { return honors_; }
    // The chosen row, or -1.
    qint64 chosenIndex() const { return chosen_; }
    UITableView* tableView() const { return tableView_.get(); }

    void viewDidLoad() override;
    void loadHonors();
    void confirm();

    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    SelectionRoleViewController();

private:
    std::shared_ptr<RoleModel> selectRole_;
    ConfirmBlock confirmBlock_;
    QList<std::shared_ptr<HonorModel>> honors_;
    qint64 chosen_ = -1;
    std::shared_ptr<UITableView> tableView_;
};
