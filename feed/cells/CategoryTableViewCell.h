#pragma once
#include "feed/RoleTypeList.h"
#include "feed/views/CategoryTagView.h"
#include "platform/ui/UITableViewCell.h"

class LayoutConstraint;
class UITableView;

class CategoryTableViewCellDataSource {
public:
    virtual ~CategoryTableViewCellDataSource() = default;
    virtual QString categoryTableViewCellDisplayType() { return {}; }
};

// A table row holding one tag grid; the row is as high as the grid.
class CategoryTableViewCell : public UITableViewCell, public CategoryTagViewDataSource {
public:
    static QString reuseIdentifier() { return QStringLiteral("CategoryTableViewCellID"); }
    static std::shared_ptr<CategoryTableViewCell> create(const QString& reuseIdentifier = QString());
    // A reused row of the table, or a new one.
    static std::shared_ptr<CategoryTableViewCell> cellWithTableView(UITableView& tableView);
    ~CategoryTableViewCell() override;

    std::shared_ptr<CategoryTableViewCellDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<CategoryTableViewCellDataSource> s) { dataSource_ = std::move(s); }
    bool hasRightIndex() const { return hasRightIndex_; }
    void setHasRightIndex(bool has);
    const RoleTypeList& dataList() const { return dataList_; }
    void setDataList(const RoleTypeList& list);
    CategoryTagView* categoryTagView() const { return categoryTagView_.get(); }
    // As a measuring row apart from the table: given `list` and laid out at
    // `width`, its content's fitted height + 1 (51 for one line of tags).
    CGFloat fittedHeight(const RoleTypeList& list, CGFloat width);

    QString categoryTagViewDisplayType() override;
    void updateConstraints() override;

protected:
    explicit CategoryTableViewCell(const QString& reuseIdentifier);

private:
    void build();
    void makeConstraintsOnce();

    std::weak_ptr<CategoryTableViewCellDataSource> dataSource_;
    bool hasRightIndex_ = false;
    bool constraintsMade_ = false;
    RoleTypeList dataList_;
    std::shared_ptr<CategoryTagView> categoryTagView_;
    std::shared_ptr<LayoutConstraint> heightConstraint_;
    std::shared_ptr<LayoutConstraint> trailingConstraint_;
};
