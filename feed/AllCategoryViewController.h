/*
 * Declares a table screen controller that is also the data source of a SelectedCategoryStateView
 * and the delegate of a UITextField. Instances come only from create(), since the constructor is
 * protected. Its state is a type key, the full category list, the groups derived from it, a search
 * flag with its result list, the search field, the state view and a Lifetime. The table, section
 * index and header answers are its overrides of BaseTableViewController.
 */
#pragma once
#include "feed/RoleTypeGroup.h"
#include "feed/views/SelectedCategoryStateView.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/UITextField.h"
#include "shell/bases/BaseTableViewController.h"

class Notification;

// Every type of one group in letter sections by the pinyin of their names,
// with a section index and a search field that also matches pinyin; a row
// tap chooses or unchooses a type through the selection messages.
class AllCategoryViewController : public BaseTableViewController,
                                  public SelectedCategoryStateViewDataSource,
                                  public UITextFieldDelegate {
public:
    // Returns the controller owned by a shared_ptr; the protected constructor keeps plain
    // construction to this class and its subclasses.
    static std::shared_ptr<AllCategoryViewController> create();
    ~AllCategoryViewController() override;

    static QString loadingText() { return QStringLiteral("数据加载中请稍后..."); }
    static QString headerIdentifier() { return QStringLiteral("HeaderID"); }
    static QString roleTypeCellName() { return QStringLiteral("RoleTypeCell"); }
    static constexpr CGFloat rowHeight = 60;
    static constexpr CGFloat headerHeight = 20;

    QString type() const { return type_; }
    // Only stores the key; nothing is regrouped or reloaded here.
    void setType(const QString& type) { type_ = type; }
    const RoleTypeList& categoryList() const { return categoryList_; }
    // Replaces the stored list only: groupArray_ is not rebuilt by this setter, so
    // groupByFirstCharacter has to run again for the groups to follow a new list.
    void setCategoryList(const RoleTypeList& list) { categoryList_ = list; }
    const QList<RoleTypeGroup>& groupArray() const { return groupArray_; }
    bool search() const { return search_; }
    const RoleTypeList& searchArray() const { return searchArray_; }
    // Non-owning pointer into searchTextFiled_; it is null while that member holds nothing, so
    // callers must check it.
    UITextField* searchTextFiled() const { return searchTextFiled_.get(); }
    RoleTypeList selectedCategoryList() const;
    SelectedCategoryStateView* stateView() const { return stateView_.get(); }

    void viewDidLoad() override;
    void backAction() override;
    void groupByFirstCharacter();
    void searchClick();
    void initSearchView();
    void textFieldTextDidChange(const Notification& note);
    void updateState(const Notification& note);

    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView&) override;
    DelegateAnswer<QStringList> sectionIndexTitlesForTableView(UITableView&) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView&, const IndexPath&) override;
    DelegateAnswer<CGFloat> heightForHeaderInSection(UITableView&, qint64) override;
    DelegateAnswer<std::shared_ptr<UIView>> viewForHeaderInSection(UITableView& table,
                                                                   qint64 section) override;
    DelegateAnswer<std::optional<IndexPath>> willSelectRowAtIndexPath(UITableView&,
                                                                      const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    Implemented scrollViewWillBeginDragging(UIScrollView&) override;

    DelegateAnswer<bool> textFieldShouldClear(UITextField& field) override;
    // The state view is shown the same key that setType stored, so the type has to be set before
    // the state view asks for it.
    QString selectedCategoryStateViewDispalyType() override { return type_; }

protected:
    AllCategoryViewController();

private:
    std::shared_ptr<RoleTypeModel> entryAt(const IndexPath& indexPath) const;
    QString headerTitle(qint64 section) const;
    void showEntry(UITableViewCell& cell, const std::shared_ptr<RoleTypeModel>& entry);
    void endSearchEditing();

    QString type_;
    RoleTypeList categoryList_;
    QList<RoleTypeGroup> groupArray_;
    // Starts false, so the controller starts outside search mode.
    bool search_ = false;
    RoleTypeList searchArray_;
    std::shared_ptr<UITextField> searchTextFiled_;
    std::shared_ptr<SelectedCategoryStateView> stateView_;
    Lifetime lifetime_;
};
