#pragma once
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UITextField.h"
#include "search/SearchPause.h"
#include "shell/bases/BaseTableViewController.h"

#include <QtCore/QList>

#include <memory>

class Notification;
class RoleModel;
class Timer;
class UIButton;

// The earlier role search, kept though nothing opens it: one list that shows
// the history while the field is empty and the server's matching roles once
// typing pauses (five at most); no back button. A row opens the role's
// search result screen.
class SearchViewControllerBack : public BaseTableViewController,
                                 public UITextFieldDelegate,
                                 public SharedSelf<SearchViewControllerBack> {
public:
    static std::shared_ptr<SearchViewControllerBack> create();
    ~SearchViewControllerBack() override;

    static QString placeholderText();  // "请输入角色名"
    static constexpr int kShown = 5;
    static constexpr CGFloat kFooterHeight = 44;

    // ---- State.
    // The "清除历史" strip under a listed history; made on first use.
    std::shared_ptr<UIView> footerView();
    UIButton* clearButton() const { return clearButton_.get(); }
    std::shared_ptr<UITextField> searchFiled() const { return searchFiled_; }
    // The rows: history entries or the server's roles, by `rolename`.
    QList<std::shared_ptr<RoleModel>>& filterArray() { return filterArray_; }
    // The history is listed (the field is empty).
    bool searchLocal() const { return searchLocal_; }
    std::shared_ptr<Timer> timer() const { return pause_.timer(); }
    double delayTime() const { return pause_.delayTime(); }
    bool canSearch() const { return pause_.canSearch(); }
    // Declared for a cover that never came; always null.
    std::shared_ptr<UIView> coverView() const { return nullptr; }

    // ---- Life cycle.
    void viewDidLoad() override;

    // ---- The typing pause and the server's search.
    void updateTime();
    void searchAction(const Notification& note);
    void searchTitle(const QString& text);
    // The history back in the list, with its footer.
    void showHistory();
    void clearButtonClick(UIButton& sender);
    void cancelButtonClick();
    void tapTable();

    // ---- The field.
    DelegateAnswer<bool> textFieldShouldReturn(UITextField& field) override;

    // ---- The list.
    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    SearchViewControllerBack();

private:
    void updateFooter();
    void record(const QString& name);

    std::shared_ptr<UIView> footerView_;
    std::shared_ptr<UIButton> clearButton_;
    std::shared_ptr<UITextField> searchFiled_;
    QList<std::shared_ptr<RoleModel>> filterArray_;
    bool searchLocal_ = true;
    SearchPause pause_;
    Lifetime observers_;
};
