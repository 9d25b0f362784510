#pragma once
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UITextField.h"
#include "search/SearchPause.h"
#include "shell/bases/BaseViewController.h"

#include <QtCore/QList>

#include <memory>
#include <optional>

class Notification;
class RoleModel;
class UIButton;
class UICollectionView;
class UITableView;
class UITextField;

// The role search: a field in the bar; under it either the grid of hot keys
// and the history, or up to six roles of the device's role table matching
// what is typed (looked up once typing pauses). A choice opens the role's
// search result screen.
class SearchViewController : public BaseViewController,
                             public UITextFieldDelegate,
                             public UITableViewDataSource,
                             public UITableViewDelegate,
                             public SharedSelf<SearchViewController> {
public:
    static std::shared_ptr<SearchViewController> create();
    ~SearchViewController() override;

    static QString historyFileName();  // "keyword.data"
    static QString hotKeysCacheKey();  // "HotSearchKey"
    static QString placeholderText();  // "请输入明星的名字"
    static constexpr double kTick = SearchPause::kTick;
    static constexpr double kPause = SearchPause::kPause;
    static constexpr int kShown = 6;
    static constexpr int kHotKeys = 7;

    // ---- State.
    std::shared_ptr<UITextField> searchFiled() const { return searchFiled_; }
    QList<std::shared_ptr<RoleModel>>& searchArray();
    QList<std::shared_ptr<RoleModel>>& hotArray();
    QList<std::shared_ptr<RoleModel>>& historyArray();
    std::shared_ptr<Timer> timer() const { return pause_.timer(); }
    double delayTime() const { return pause_.delayTime(); }
    bool canSearch() const { return pause_.canSearch(); }
    std::shared_ptr<UITableView> tableView();
    std::shared_ptr<UICollectionView> collectionView();

    // ---- Life cycle.
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // ---- Keyboard.
    void keyboardWillShow(const Notification& note);
    void keyboardWillHidden(const Notification& note);

    // ---- The typing pause.
    void initTimer();
    void updateTime();
    void clearTimer() { pause_.clearTimer(); }

    // ---- History ("keyword.data", newest first; no limit).
    static void saveHistory(const QString& name);
    static QList<std::shared_ptr<RoleModel>> keyWords();
    static void clearHistory();

    void layoutUI();
    void clearButtonClick(UIButton& sender);
    void backAction() override;
    void cancelButtonClick();
    void searchAction(const Notification& note);
    void searchRoleWithTile(const QString& text);
    void getHotSearch();

    // ---- The field.
    Implemented textFieldDidBeginEditing(UITextField& field) override;
    Implemented textFieldDidEndEditing(UITextField& field) override;
    DelegateAnswer<bool> textFieldShouldReturn(UITextField& field) override;

    // ---- The suggestion list.
    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented willDisplayCell(UITableView& table, UITableViewCell& cell,
                                const IndexPath& indexPath) override;
    DelegateAnswer<std::optional<IndexPath>> willSelectRowAtIndexPath(UITableView& table,
                                                                      const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    Implemented scrollViewWillBeginDragging(UIScrollView& scrollView) override;

    // ---- The grid: a section only for a list with entries, hot keys first.
    enum class GridSection { hotKeys, history };
    QList<GridSection> gridSections();
    void gridItemTapped(const IndexPath& indexPath);

    // Opens the role search result screen for `name`.
    void openResult(const QString& name);

protected:
    SearchViewController();

private:
    class GridSource;
    void showGrid();
    void stopTimer();

    std::shared_ptr<UITextField> searchFiled_;
    std::optional<QList<std::shared_ptr<RoleModel>>> searchArray_;
    std::optional<QList<std::shared_ptr<RoleModel>>> hotArray_;
    std::optional<QList<std::shared_ptr<RoleModel>>> historyArray_;
    SearchPause pause_;
    std::shared_ptr<UITableView> tableView_;
    std::shared_ptr<UICollectionView> collectionView_;
    std::shared_ptr<GridSource> gridSource_;
    Lifetime observers_;
};
