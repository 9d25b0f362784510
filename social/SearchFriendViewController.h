#pragma once
#include "platform/ui/UITextField.h"
#include "shell/BaseTableViewController.h"

#include <QtCore/QStringList>

// Friend search: a search field in the bar; return asks the server for users
// of that name (a HUD shows until the reply) and lists their names.
class SearchFriendViewController : public BaseTableViewController, public UITextFieldDelegate {
public:
    static std::shared_ptr<SearchFriendViewController> create();
    ~SearchFriendViewController() override;

    static QString searchingText();  // "正在搜索好友,请稍后"

    UITextField* searchField() const { return searchField_.get(); }
    const QStringList& names() const { return names_; }

    void viewDidLoad() override;
    void backAction() override;
    DelegateAnswer<bool> textFieldShouldReturn(UITextField& field) override;

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    SearchFriendViewController();

private:
    void search(const QString& name);
    std::shared_ptr<UITextField> searchField_;
    QStringList names_;
};
