#pragma once

#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/BaseViewController.h"
#include "shell/CustomRoleScreen.h"

#include <QtCore/QList>

class CacheRoleModel;
class UITableView;
class UITextField;

// The custom role screen, presented modally: a name field and, under it,
// the roles of the role table whose names match what is typed. Confirming
// gives the picked role (name and picture) or the typed name; an empty
// field is refused. It dismisses itself before either handler runs.
class CustomRoleViewController : public BaseViewController,
                                 public CustomRoleScreen,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate {
public:
    static std::shared_ptr<CustomRoleViewController> create();
    ~CustomRoleViewController() override;
    static void registerTypes();  // "CustomRoleViewController"

    void setConfirmHandler(ConfirmHandler handler) override { confirmHandler_ = std::move(handler); }
    void setBackHandler(BackHandler handler) override { backHandler_ = std::move(handler); }

    UITextField* nameField() const { return nameField_.get(); }
    UITableView* tableView() const { return tableView_.get(); }
    const QList<std::shared_ptr<CacheRoleModel>>& matches() const { return matches_; }

    void viewDidLoad() override;
    void confirm();
    void back();
    void searchChanged();

    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    CustomRoleViewController();

private:
    ConfirmHandler confirmHandler_;
    BackHandler backHandler_;
    std::shared_ptr<UITextField> nameField_;
    std::shared_ptr<UITableView> tableView_;
    QList<std::shared_ptr<CacheRoleModel>> matches_;
    std::shared_ptr<CacheRoleModel> picked_;
};
