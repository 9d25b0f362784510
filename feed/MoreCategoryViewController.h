/*
 * Declares a picker that shows role-type groups as tag rows. It serves as the data source for both
 * its tag cells and its selected-count view, and each of them gets the same type_ string set by
 * the opener.
 */
#pragma once
#include "feed/cells/CategoryTableViewCell.h"
#include "feed/views/SelectedCategoryStateView.h"
#include "shell/bases/BaseTableViewController.h"
#include "shell/contracts/CategoryPickerScreen.h"

class RoleTypeCategoryModel;
class UIButton;

// Every group of role types as a row of at most six tags, "更多" leading to
// the whole group; the chosen-count bar at the foot. Made by the opener,
// which sets `type`, `categoryList` and the title before the push.
class MoreCategoryViewController : public BaseTableViewController,
                                   public CategoryPickerScreen,
                                   public CategoryTableViewCellDataSource,
                                   public SelectedCategoryStateViewDataSource {
public:
    static std::shared_ptr<MoreCategoryViewController> create();
    ~MoreCategoryViewController() override;

    // Section n's more button gets tag 2000 + n.
    static constexpr int moreButtonTagBase = 2000;
    // Also the threshold for the more button: only groups longer than this show it.
    static constexpr qsizetype tagsPerRow = 6;

    QString type() const { return type_; }
    void setType(const QString& type) override { type_ = type; }
    const QList<std::shared_ptr<RoleTypeCategoryModel>>& categoryList() const { return categoryList_; }
    void setCategoryList(const QList<std::shared_ptr<RoleTypeCategoryModel>>& list) override {
        categoryList_ = list;
    }
    SelectedCategoryStateView* stateView() const { return stateView_.get(); }

    void viewDidLoad() override;
    void moreButtonClick(UIButton& sender);

    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView&) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    DelegateAnswer<CGFloat> heightForHeaderInSection(UITableView&, qint64) override;
    DelegateAnswer<std::shared_ptr<UIView>> viewForHeaderInSection(UITableView& table,
                                                                   qint64 section) override;

    QString categoryTableViewCellDisplayType() override { return type_; }
    QString selectedCategoryStateViewDispalyType() override { return type_; }

protected:
    MoreCategoryViewController();

private:
    // Empty for a bad index or a null group.
    RoleTypeList shownTypes(qint64 section) const;

    QString type_;
    QList<std::shared_ptr<RoleTypeCategoryModel>> categoryList_;
    std::shared_ptr<SelectedCategoryStateView> stateView_;
    // Made on the first height query and used only to measure, never shown.
    std::shared_ptr<CategoryTableViewCell> measuringCell_;
};
