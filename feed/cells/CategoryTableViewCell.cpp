/*
 * Builds a table row around one CategoryTagView and makes the row itself the grid's data source,
 * so the grid asks the row for its display type and the row passes the question on to its own data
 * source. Constraints are made once, either in build or at the first updateConstraints. The
 * trailing and height constraints are kept so that setHasRightIndex and setDataList can change
 * their constants without rebuilding the layout. fittedHeight runs the same data and layout path
 * on a row outside the table to measure it.
 */
#include "feed/cells/CategoryTableViewCell.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/ui/UITableView.h"

std::shared_ptr<CategoryTableViewCell> CategoryTableViewCell::create(const QString& reuseIdentifier) {
    // build runs after construction because sharedView() needs the cell to be owned by a
    // shared_ptr already.
    std::shared_ptr<CategoryTableViewCell> cell(new CategoryTableViewCell(reuseIdentifier));
    cell->build();
    return cell;
}

std::shared_ptr<CategoryTableViewCell> CategoryTableViewCell::cellWithTableView(UITableView& tableView) {
    if (auto cell = tableView.dequeueReusableCellAs<CategoryTableViewCell>(reuseIdentifier())) return cell;
    return create(reuseIdentifier());
}

CategoryTableViewCell::CategoryTableViewCell(const QString& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::defaultStyle, reuseIdentifier) {}

CategoryTableViewCell::~CategoryTableViewCell() = default;

void CategoryTableViewCell::build() {
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    setUserInteractionEnabled(true);
    categoryTagView_ = CategoryTagView::create();
    // The grid holds the row only weakly, so it does not keep its own parent row alive.
    categoryTagView_->setDataSource(std::weak_ptr<CategoryTagViewDataSource>(
        std::static_pointer_cast<CategoryTableViewCell>(sharedView())));
    contentView()->addSubview(categoryTagView_);
    makeConstraintsOnce();
}

void CategoryTableViewCell::updateConstraints() {
    makeConstraintsOnce();
    UITableViewCell::updateConstraints();
}

void CategoryTableViewCell::makeConstraintsOnce() {
    // updateConstraints can run many times, and remaking the constraints each time would add
    // duplicate ones.
    if (constraintsMade_) return;
    constraintsMade_ = true;
    const UIView* content = contentView();
    // With a right index the grid stops 10 short of the content's trailing edge; otherwise it runs
    // flush.
    const CGFloat trailing = hasRightIndex_ ? -10 : 0;
    const auto made = categoryTagView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(content);
        m.leading().equalTo(content);
        m.trailing().equalTo(content).offset(trailing);
        m.height().equalTo(categoryTagView_->heightForView());
    });
    // The returned constraints follow the order in which the lambda made them (top, leading,
    // trailing, height), so reordering those calls changes which constraints these indices pick.
    trailingConstraint_ = made[2];
    heightConstraint_ = made[3];
    // The content ends with the grid, so the row's fitted height is the grid's.
    const UIView* cell = this;
    const UIView* grid = categoryTagView_.get();
    contentView()->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(cell);
        m.leading().equalTo(cell);
        m.trailing().equalTo(cell);
        m.bottom().equalTo(grid->bottomAnchor());
    });
}

void CategoryTableViewCell::setHasRightIndex(bool has) {
    hasRightIndex_ = has;
    if (trailingConstraint_) trailingConstraint_->setConstant(has ? -10 : 0);
    setNeedsLayout();
}

void CategoryTableViewCell::setDataList(const RoleTypeList& list) {
    dataList_ = list;
    categoryTagView_->setTagArray(list);
    // The grid's height depends on its tags, so the constraint is reset after each new list.
    if (heightConstraint_) heightConstraint_->setConstant(categoryTagView_->heightForView());
    setNeedsUpdateConstraints();
    setNeedsLayout();
}

QString CategoryTableViewCell::categoryTagViewDisplayType() {
    // An unset or expired data source yields an empty display type.
    if (auto source = dataSource()) return source->categoryTableViewCellDisplayType();
    return {};
}

CGFloat CategoryTableViewCell::fittedHeight(const RoleTypeList& list, CGFloat width) {
    setDataList(list);
    // Only the width is set here; the height is left as it is and comes from the fitting below.
    setFrame(CGRect(0, 0, width, frame().size.height));
    layoutIfNeeded();
    return contentView()->fittingSizeAtWidth(width).height + 1;
}
