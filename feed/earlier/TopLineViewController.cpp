/*
 * Shows one section of sample headlines built in viewDidLoad and opens the news page on any tap.
 * Row heights come from one off-screen measuring cell kept in the off-screen cell cache: filling
 * it stores the height in the record, so later height requests read the stored value.
 */
#include "feed/earlier/TopLineViewController.h"

#include "feed/earlier/TopLineModel.h"
#include "feed/earlier/cells/TopLineCell.h"
#include "platform/foundation/IndexPath.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "shell/contracts/NamedScreen.h"
#include "shell/contracts/NewsDetailScreen.h"

std::shared_ptr<TopLineViewController> TopLineViewController::create() {
    return std::shared_ptr<TopLineViewController>(new TopLineViewController());
}

TopLineViewController::TopLineViewController() = default;
TopLineViewController::~TopLineViewController() = default;

void TopLineViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    const QString sentence = sampleSentence().repeated(5);
    for (int i = 0; i < kSampleCount; ++i) {
        auto record = std::make_shared<TopLineModel>();
        // Record 3, say, is "3" plus the sentence five times with 7 empty picture slots; even
        // indexes get 2.
        record->question = QString::number(i) + sentence;
        record->count = i;
        record->imageUrls = QStringList(i % 2 == 0 ? 2 : 7, QString());
        topQuestions_.append(record);
    }
    tableView()->reloadData();
}

std::shared_ptr<TopLineCell> TopLineViewController::measuringCell() {
    auto& cells = cacheOffScreenCell();
    auto cell = std::dynamic_pointer_cast<TopLineCell>(cells.value(measuringCellKey()));
    // Made when the cache holds no cell of this type under the key.
    if (!cell) {
        cell = TopLineCell::create();
        cells.insert(measuringCellKey(), cell);
    }
    return cell;
}

std::shared_ptr<TopLineModel> TopLineViewController::recordAt(const IndexPath& indexPath) const {
    // Any section but 0, or a row outside the list, gives null: height 0 and an unfilled cell.
    if (indexPath.section() != 0 || indexPath.row() < 0 || indexPath.row() >= topQuestions_.size())
        return nullptr;
    return topQuestions_[indexPath.row()];
}

DelegateAnswer<qint64> TopLineViewController::numberOfSectionsInTableView(UITableView&) {
    return 1;
}

qint64 TopLineViewController::numberOfRowsInSection(UITableView&, qint64) {
    return topQuestions_.size();
}

DelegateAnswer<CGFloat> TopLineViewController::heightForRowAtIndexPath(UITableView&,
                                                                       const IndexPath& indexPath) {
    const auto record = recordAt(indexPath);
    if (!record) return 0.0;
    // The measuring row writes the height into the record: once per record.
    if (!(record->cellHeight > 0)) measuringCell()->setTopModel(record);
    return record->cellHeight;
}

std::shared_ptr<UITableViewCell> TopLineViewController::cellForRowAtIndexPath(UITableView& table,
                                                                              const IndexPath& indexPath) {
    auto cell = TopLineCell::CellWithTableView(table);
    if (const auto record = recordAt(indexPath)) cell->setTopModel(record);
    return cell;
}

Implemented TopLineViewController::didSelectRowAtIndexPath(UITableView&, const IndexPath&) {
    // The index path is ignored; nothing is pushed without a navigation controller and a made
    // screen.
    auto [screen, news] = NamedScreen<NewsDetailScreen>::make();
    auto* nav = navigationController();
    if (nav && news) nav->pushViewController(screen, true);
    return Implemented::yes;
}
