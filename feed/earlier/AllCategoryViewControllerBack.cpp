/*
 * Drives a table with one section and one row, whose single CategoryTableViewCell shows either the
 * whole categoryList_ or the last letter search's matches, as shownTypes picks. The controller is
 * also the data source of that cell and of the pinned state view, and both read type_ through it.
 * Touching an index letter swaps the row's list and reloads the table.
 */
#include "feed/earlier/AllCategoryViewControllerBack.h"

#include "feed/CategorySelection.h"
#include "platform/ui/UITableView.h"
#include "widgets/Palette.h"

std::shared_ptr<AllCategoryViewControllerBack> AllCategoryViewControllerBack::create() {
    return std::shared_ptr<AllCategoryViewControllerBack>(new AllCategoryViewControllerBack());
}

AllCategoryViewControllerBack::AllCategoryViewControllerBack() = default;
AllCategoryViewControllerBack::~AllCategoryViewControllerBack() = default;

QStringList AllCategoryViewControllerBack::indexLetters() {
    QStringList letters;
    for (char c = 'A'; c <= 'Z'; ++c) letters << QString(QLatin1Char(c));
    return letters;
}

void AllCategoryViewControllerBack::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    // The state view is handed only a weak pointer, so it does not keep the controller alive.
    auto self = std::static_pointer_cast<AllCategoryViewControllerBack>(shared_from_this());
    tableView()->setEstimatedRowHeight(estimatedHeight);
    tableView()->setSectionIndexBackgroundColor(palette::clear());
    stateView_ = SelectedCategoryStateView::pinnedUnder(
        *view(), *tableView(), std::weak_ptr<SelectedCategoryStateViewDataSource>(self));
}

std::shared_ptr<UITableViewCell> AllCategoryViewControllerBack::cellForRowAtIndexPath(UITableView& table,
                                                                                      const IndexPath&) {
    auto cell = CategoryTableViewCell::cellWithTableView(table);
    cell->setDataSource(std::static_pointer_cast<AllCategoryViewControllerBack>(shared_from_this()));
    cell->setHasRightIndex(true);
    cell->setDataList(shownTypes());
    return cell;
}

DelegateAnswer<CGFloat> AllCategoryViewControllerBack::heightForRowAtIndexPath(UITableView& table,
                                                                               const IndexPath&) {
    // One off-screen cell is made on the first height request and reused after; it gets the same
    // right-index setting as the shown cell, so both lay out the tags alike.
    if (!measuringCell_) {
        measuringCell_ = CategoryTableViewCell::create();
        measuringCell_->setHasRightIndex(true);
    }
    return measuringCell_->fittedHeight(shownTypes(), table.bounds().size.width);
}

DelegateAnswer<QStringList> AllCategoryViewControllerBack::sectionIndexTitlesForTableView(UITableView&) {
    return indexLetters();
}

DelegateAnswer<qint64> AllCategoryViewControllerBack::sectionForSectionIndexTitle(UITableView& table,
                                                                                  const QString& title,
                                                                                  qint64) {
    // Each letter replaces the previous matches, and 0 is returned because the table has a single
    // section.
    searched_ = true;
    searchArray_ = CategorySelection::searchByName(categoryList_, title);
    table.reloadData();
    return qint64(0);
}
