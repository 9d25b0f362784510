/*
 * Serves a fixed table of one section and two rows: row 0 is a ranking-entry cell loaded from a
 * nib, and row 1 is a friend-search picture with a label over it. The ranking cell's buttons and a
 * tap on row 1 make their screens by name through the type registry and push them on the
 * navigation stack. When a screen or the nib is not registered, the only result is a logged
 * warning. Handlers are bound through weakGuard over shared_from_this, so the controller must
 * already be owned by a shared_ptr, as create ensures, before any cell is built.
 */
#include "shell/screens/DiscoverViewController.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "shell/contracts/RankEntryCell.h"
#include "shell/contracts/RankScreen.h"
#include "shell/contracts/ScreenNames.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/UIImageExtension.h"

namespace {
// Row 0's height, which also serves as the estimate for every row.
constexpr CGFloat kDiscoverRankRowHeight = 85;
constexpr CGFloat kDiscoverSearchRowHeight = 75;
}  // namespace

std::shared_ptr<DiscoverViewController> DiscoverViewController::create() {
    return std::shared_ptr<DiscoverViewController>(new DiscoverViewController());
}

DiscoverViewController::DiscoverViewController() = default;
DiscoverViewController::~DiscoverViewController() = default;

void DiscoverViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    tableView()->setSeparatorStyle(UITableViewCellSeparatorStyle::none);
}

DelegateAnswer<qint64> DiscoverViewController::numberOfSectionsInTableView(UITableView& /*table*/) {
    return 1;
}

qint64 DiscoverViewController::numberOfRowsInSection(UITableView& /*table*/, qint64 /*section*/) {
    // The count is fixed and the section is ignored, since there is only one.
    return 2;
}

DelegateAnswer<CGFloat> DiscoverViewController::estimatedHeightForRowAtIndexPath(
    UITableView& /*table*/, const IndexPath& /*indexPath*/) {
    // Both rows get one estimate; the exact heights come from heightForRowAtIndexPath.
    return kDiscoverRankRowHeight;
}

DelegateAnswer<CGFloat> DiscoverViewController::heightForRowAtIndexPath(UITableView& /*table*/,
                                                                        const IndexPath& indexPath) {
    // Any row other than 0 gets the search height.
    return indexPath.row() == 0 ? kDiscoverRankRowHeight : kDiscoverSearchRowHeight;
}

std::shared_ptr<UITableViewCell> DiscoverViewController::cellForRowAtIndexPath(UITableView& table,
                                                                               const IndexPath& indexPath) {
    // The same split as the heights: row 0 is the ranking row and every other row is the search
    // row.
    return indexPath.row() == 0 ? rankCell(table) : searchCell(table);
}

std::shared_ptr<UITableViewCell> DiscoverViewController::rankCell(UITableView& table) {
    // A reused ranking cell is returned as it is, keeping the handlers set when it was first made.
    if (auto reused = table.dequeueReusableCell(kRankCellIdentifier)) return reused;
    const auto views = UINib::loadNibNamed(QStringLiteral("DiscoverRankCell"));
    // The nib's last top-level view must be a table cell; anything else is treated as missing.
    auto cell = views.empty() ? nullptr : std::dynamic_pointer_cast<UITableViewCell>(views.back());
    if (!cell) {
        // The ranking folder is not in the build: an empty row keeps the menu's shape.
        qCWarning(logUi) << "Discover: no ranking row registered";
        // The fallback uses the ranking identifier, so later dequeues for row 0 return this empty
        // cell as well.
        cell = UITableViewCell::create(UITableViewCellStyle::defaultStyle, kRankCellIdentifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
        return cell;
    }
    // A nib cell without the entry contract is shown, but its buttons open nothing.
    if (auto* entry = dynamic_cast<RankEntryCell*>(cell.get())) {
        // User ranking is type 1 and role ranking is type 2. The Chinese text becomes the rank
        // screen's title.
        entry->setUserRankHandler(
            weakGuard(shared_from_this(), [this] { openRank(QStringLiteral("用户排行"), 1); }));
        entry->setRoleRankHandler(
            weakGuard(shared_from_this(), [this] { openRank(QStringLiteral("明星排行"), 2); }));
    }
    return cell;
}

std::shared_ptr<UITableViewCell> DiscoverViewController::searchCell(UITableView& table) {
    // A reused cell already has its picture and label, so it is returned unchanged.
    if (auto reused = table.dequeueReusableCell(kSearchCellIdentifier)) return reused;
    auto cell = UITableViewCell::create(UITableViewCellStyle::defaultStyle, kSearchCellIdentifier);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
    cell->setBackgroundColor(palette::clear());
    UIView* content = cell->contentView();
    auto picture =
        UIImageView::createWithImage(UIImageExtension::imageWithName(QStringLiteral("search_friend")));
    picture->setTag(kSearchImageTag);
    content->addSubview(picture);
    // The picture fills the row except for 10 points on each side and at the bottom.
    picture->makeConstraints([content](ConstraintMaker& m) {
        m.top().equalTo(content);
        m.leading().equalTo(content).offset(10);
        m.trailing().equalTo(content).offset(-10);
        m.bottom().equalTo(content).offset(-10);
    });
    auto label = UILabel::create();
    label->setFont(textfont::pageTitle());
    label->setTextColor(palette::accent());
    label->setText(QStringLiteral("找好友"));
    content->addSubview(label);
    // The label sits 20 points right of the row's centre and 5 points above it, drawn over the
    // picture because it is added later.
    label->makeConstraints([content](ConstraintMaker& m) {
        m.centerX().equalTo(content).offset(20);
        m.centerY().equalTo(content).offset(-5);
    });
    return cell;
}

// Answers Implemented::yes on every path, row 0 and failed lookups included.
Implemented DiscoverViewController::didSelectRowAtIndexPath(UITableView& /*table*/,
                                                            const IndexPath& indexPath) {
    // The first row acts through its buttons only.
    if (indexPath.row() != 1) return Implemented::yes;
    // A new search screen is made on each tap of row 1.
    auto search = TypeRegistry::create<UIViewController>(ScreenNames::searchFriend());
    if (!search) {
        qCWarning(logUi) << "Discover: friend search is not registered";
        return Implemented::yes;
    }
    // Without a navigation controller, the made screen is dropped without being shown.
    if (UINavigationController* nav = navigationController()) nav->pushViewController(search, true);
    return Implemented::yes;
}

void DiscoverViewController::openRank(const QString& title, int rankType) {
    // The ranking screen is made as a plain view controller. It gets the rank type only if it also
    // implements RankScreen, but it always gets the title.
    auto rank = TypeRegistry::create<UIViewController>(RankScreen::typeName());
    if (!rank) {
        qCWarning(logUi) << "Discover: the ranking screen is not registered";
        return;
    }
    rank->setTitle(title);
    if (auto* screen = dynamic_cast<RankScreen*>(rank.get())) screen->setCurrentRankType(rankType);
    // As with search, the screen is dropped when there is no navigation controller to push it on.
    if (UINavigationController* nav = navigationController()) nav->pushViewController(rank, true);
}
