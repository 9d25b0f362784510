/*
 * A grouped settings table whose sections are the groups_ list and whose rows are each group's
 * items. The table is built lazily by tableView(), with this controller as both its delegate and
 * its data source, and viewDidLoad places it through setupTableView. Subclasses fill groups_
 * through commonGroup() or addCommonGroup(), and every data-source call looks its section up
 * through commonGroupWithSection, so an out-of-range section reads as having no group. On
 * selection, the item's destination screen is created by type name and pushed before the item's
 * operation runs.
 */
#include "widgets/screens/HCBaseViewController.h"

#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "widgets/HCCommonCell.h"
#include "widgets/HCCommonGroup.h"
#include "widgets/HCCommonItem.h"
#include "widgets/Palette.h"

std::shared_ptr<HCBaseViewController> HCBaseViewController::create() {
    // The constructor is protected, so make_shared cannot reach it. Ownership by a shared_ptr is
    // needed because tableView() calls shared_from_this().
    return std::shared_ptr<HCBaseViewController>(new HCBaseViewController());
}

HCBaseViewController::HCBaseViewController() = default;

void HCBaseViewController::registerTypes() {
    // The base registers its types first; the contains check makes repeated calls register nothing
    // twice.
    BaseViewController::registerTypes();
    if (!TypeRegistry::contains(QStringLiteral("HCBaseViewController")))
        registerType<HCBaseViewController, BaseViewController>("HCBaseViewController", "BaseViewController");
}

std::shared_ptr<UITableView> HCBaseViewController::tableView() {
    if (tableView_) return tableView_;
    const CGRect screen = UIScreen::mainScreen().bounds();
    tableView_ = UITableView::create(CGRect(0, 0, screen.size.width, screen.size.height - 64),
                                     UITableViewStyle::grouped);
    tableView_->setShowsVerticalScrollIndicator(false);
    // shared_from_this() yields the base type, so it is cast back to this class before being
    // handed on as the table's delegate and data source.
    auto self = std::static_pointer_cast<HCBaseViewController>(shared_from_this());
    tableView_->setTableDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    tableView_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    return tableView_;
}

void HCBaseViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setupTableView();
}

void HCBaseViewController::setupTableView() {
    auto table = tableView();
    table->setSectionHeaderHeight(10);
    table->setSectionFooterHeight(0);
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::singleLine);
    table->setContentInset(UIEdgeInsets(-35, 0, 35, 0));
    view()->setBackgroundColor(palette::background());
    // The superview check lets setupTableView run again without adding the table a second time.
    if (table->superview() != view().get()) view()->addSubview(table);
}

std::shared_ptr<HCCommonGroup> HCBaseViewController::commonGroup() {
    auto group = HCCommonGroup::create();
    groups_.push_back(group);
    return group;
}

void HCBaseViewController::addCommonGroup(const std::shared_ptr<HCCommonGroup>& group) {
    if (group) groups_.push_back(group);
}

std::shared_ptr<HCCommonGroup> HCBaseViewController::commonGroupWithSection(qint64 section) const {
    // Negative or past-end sections give null, which callers turn into 0 rows, a cell with no
    // item, or no title.
    if (section < 0 || section >= qint64(groups_.size())) return nullptr;
    return groups_[size_t(section)];
}

DelegateAnswer<qint64> HCBaseViewController::numberOfSectionsInTableView(UITableView&) {
    return qint64(groups_.size());
}

qint64 HCBaseViewController::numberOfRowsInSection(UITableView&, qint64 section) {
    auto group = commonGroupWithSection(section);
    return group ? qint64(group->items.size()) : 0;
}

std::shared_ptr<UITableViewCell> HCBaseViewController::cellForRowAtIndexPath(UITableView& table,
                                                                             const IndexPath& indexPath) {
    // The cell is taken before the range check, so the table gets a cell even for a row with no
    // item.
    auto cell = HCCommonCell::cellWithTableView(table);
    auto group = commonGroupWithSection(indexPath.section());
    if (group && indexPath.row() >= 0 && indexPath.row() < qint64(group->items.size()))
        cell->setItem(group->items[size_t(indexPath.row())]);
    return cell;
}

DelegateAnswer<QString> HCBaseViewController::titleForHeaderInSection(UITableView&, qint64 section) {
    auto group = commonGroupWithSection(section);
    if (!group || !group->header) return std::nullopt;
    return *group->header;
}

DelegateAnswer<QString> HCBaseViewController::titleForFooterInSection(UITableView&, qint64 section) {
    auto group = commonGroupWithSection(section);
    if (!group || !group->footer) return std::nullopt;
    return *group->footer;
}

Implemented HCBaseViewController::didSelectRowAtIndexPath(UITableView&, const IndexPath& indexPath) {
    auto group = commonGroupWithSection(indexPath.section());
    if (!group || indexPath.row() < 0 || indexPath.row() >= qint64(group->items.size()))
        return Implemented::yes;
    auto item = group->items[size_t(indexPath.row())];
    if (!item) return Implemented::yes;
    // The destination is pushed first and the operation runs afterwards. A missing title sets an
    // empty one.
    if (item->destVc) {
        // An unknown name makes nothing and pushes nothing.
        if (auto controller = TypeRegistry::create<UIViewController>(*item->destVc)) {
            controller->setTitle(item->title.value_or(QString()));
            if (auto nav = navigationController()) nav->pushViewController(controller, true);
        }
    }
    if (item->Operation) item->Operation();
    return Implemented::yes;
}
