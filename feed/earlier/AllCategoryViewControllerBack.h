#pragma once
#include "feed/RoleTypeList.h"
#include "feed/cells/CategoryTableViewCell.h"
#include "feed/views/SelectedCategoryStateView.h"
#include "shell/bases/BaseTableViewController.h"

// The earlier all-categories screen: every type of one group as tags in one
// row, with an A to Z index whose letters narrow the tags to the types the
// letter finds (pinyin included). No search field, no letter sections.
class AllCategoryViewControllerBack : public BaseTableViewController,
                                      public SelectedCategoryStateViewDataSource,
                                      public CategoryTableViewCellDataSource {
public:
    static std::shared_ptr<AllCategoryViewControllerBack> create();
    ~AllCategoryViewControllerBack() override;

    static constexpr CGFloat estimatedHeight = 100;
    static QStringList indexLetters();  // "A" to "Z"

    QString type() const { return type_; }
    void setType(const QString& type) { type_ = type; }
    const RoleTypeList& categoryList() const { return categoryList_; }
    void setCategoryList(const RoleTypeList& list) { categoryList_ = list; }
    // The matches of the last letter touched; shown instead of the whole
    // list once a letter was touched.
    bool searched() const { return searched_; }
    const RoleTypeList& searchArray() const { return searchArray_; }
    // What the row shows now.
    const RoleTypeList& shownTypes() const { return searched_ ? searchArray_ : categoryList_; }
    SelectedCategoryStateView* stateView() const { return stateView_.get(); }

    void viewDidLoad() override;

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView&) override { return 1; }
    qint64 numberOfRowsInSection(UITableView&, qint64) override { return 1; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    DelegateAnswer<QStringList> sectionIndexTitlesForTableView(UITableView&) override;
    // Runs the letter's search and keeps the table on its only section.
    DelegateAnswer<qint64> sectionForSectionIndexTitle(UITableView& table, const QString& title,
                                                       qint64 index) override;

    QString selectedCategoryStateViewDispalyType() override { return type_; }
    QString categoryTableViewCellDisplayType() override { return type_; }

protected:
    AllCategoryViewControllerBack();

private:
    QString type_;
    RoleTypeList categoryList_;
    bool searched_ = false;
    RoleTypeList searchArray_;
    std::shared_ptr<SelectedCategoryStateView> stateView_;
    std::shared_ptr<CategoryTableViewCell> measuringCell_;
};
