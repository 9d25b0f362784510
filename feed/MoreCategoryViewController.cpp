/*
 * Lists each role-type group as a section holding one row of at most tagsPerRow tags, under a
 * header that names the group and shows a more button when the group is longer. Cells, heights and
 * headers read categoryList_ directly and guard every section index and null group. Each button's
 * tag carries its section to moreButtonClick, which pushes an AllCategoryViewController with the
 * whole group and the same type. viewDidLoad pins the selected-count view under the table, with
 * this controller as its data source.
 */
#include "feed/MoreCategoryViewController.h"

#include "api/records/RoleTypeCategoryModel.h"
#include "feed/AllCategoryViewController.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITableView.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

std::shared_ptr<MoreCategoryViewController> MoreCategoryViewController::create() {
    return std::shared_ptr<MoreCategoryViewController>(new MoreCategoryViewController());
}

MoreCategoryViewController::MoreCategoryViewController() = default;

MoreCategoryViewController::~MoreCategoryViewController() = default;

void MoreCategoryViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    stateView_ = SelectedCategoryStateView::pinnedUnder(
        *view(), *tableView(), std::static_pointer_cast<MoreCategoryViewController>(shared_from_this()));
}

RoleTypeList MoreCategoryViewController::shownTypes(qint64 section) const {
    // A bad index or null group gives an empty list. mid caps the row at tagsPerRow: a group of 9
    // types shows its first 6.
    if (section < 0 || section >= categoryList_.size() || !categoryList_[section]) return {};
    return categoryList_[section]->contentList.mid(0, tagsPerRow);
}

DelegateAnswer<qint64> MoreCategoryViewController::numberOfSectionsInTableView(UITableView&) {
    return categoryList_.size();
}

qint64 MoreCategoryViewController::numberOfRowsInSection(UITableView&, qint64) {
    return 1;
}

std::shared_ptr<UITableViewCell> MoreCategoryViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    auto cell = CategoryTableViewCell::cellWithTableView(table);
    cell->setDataSource(std::static_pointer_cast<MoreCategoryViewController>(shared_from_this()));
    cell->setHasRightIndex(false);
    cell->setDataList(shownTypes(indexPath.section()));
    return cell;
}

DelegateAnswer<CGFloat> MoreCategoryViewController::heightForRowAtIndexPath(UITableView& table,
                                                                            const IndexPath& indexPath) {
    // One offscreen cell is kept only for measuring, so heights follow the same tags the shown
    // cell receives.
    if (!measuringCell_) measuringCell_ = CategoryTableViewCell::create();
    return measuringCell_->fittedHeight(shownTypes(indexPath.section()), table.bounds().size.width);
}

DelegateAnswer<CGFloat> MoreCategoryViewController::heightForHeaderInSection(UITableView&, qint64) {
    return 30;
}

DelegateAnswer<std::shared_ptr<UIView>> MoreCategoryViewController::viewForHeaderInSection(UITableView& table,
                                                                                           qint64 section) {
    const CGFloat width = table.bounds().size.width;
    auto header = UIView::create(CGRect(0, 0, width, 30));
    header->setBackgroundColor(palette::groupHeader());
    auto label = UILabel::create(CGRect(10, 0, 140, 30));
    label->setFont(textfont::body());
    if (section >= 0 && section < categoryList_.size() && categoryList_[section])
        label->setText(categoryList_[section]->typeName);
    header->addSubview(label);

    auto more = UIButton::create(CGRect(width - 10 - 40, 0, 40, 30));
    more->setCenter(CGPoint(more->center().x, label->center().y));
    more->setTitle(QStringLiteral("更多"), UIControlState::normal);
    textstyle::accentFootnote().applyTitle(*more);
    // Tag = base + section: section 3 gives 2003, and moreButtonClick subtracts the base.
    more->setTag(moreButtonTagBase + int(section));
    // Hidden when the row already shows the whole group, that is, at 6 types or fewer.
    more->setHidden(section >= categoryList_.size() || !categoryList_[section] ||
                    categoryList_[section]->contentList.size() <= tagsPerRow);
    more->addTarget(std::static_pointer_cast<MoreCategoryViewController>(shared_from_this()),
                    &MoreCategoryViewController::moreButtonClick, UIControlEvent::touchUpInside);
    header->addSubview(more);
    return header;
}

void MoreCategoryViewController::moreButtonClick(UIButton& sender) {
    const qint64 section = sender.tag() - moreButtonTagBase;
    // The tag is checked again, since the list may have changed after the header was made.
    if (section < 0 || section >= categoryList_.size() || !categoryList_[section]) return;
    const auto& group = categoryList_[section];
    auto all = AllCategoryViewController::create();
    all->setTitle(QStringLiteral("筛选 - %1").arg(group->typeName));
    all->setCategoryList(group->contentList);
    all->setType(type_);
    if (auto* nav = navigationController()) nav->pushViewController(all, true);
}
