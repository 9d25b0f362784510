/*
 * Lists every role type, grouped under first pinyin letters with a section index, and switches to
 * a flat list of name matches while the search field has text. search_ decides whether each table
 * method reads searchArray_ or groupArray_. Each drawn row syncs its model's selected flag with
 * CategorySelection's store for type_. A tap flips that flag and posts an add or delete through
 * CategorySelection. A delete notification from elsewhere clears the flag here through
 * updateState, and observers are tied to lifetime_.
 */
#include "feed/AllCategoryViewController.h"
#include "shell/contracts/NotificationNames.h"

#include "api/records/RoleTypeModel.h"
#include "feed/CategorySelection.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/Pinyin.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITableViewHeaderFooterView.h"
#include "shell/contracts/RoleTypeCellInterface.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/UIBarButtonItemExtension.h"

namespace {
// This identifier is used for rows when no role type cell nib is present.
const QString kAllCategoryPlainCell = QStringLiteral("AllCategoryPlainCell");
// The tag lets a reused section header find its label again.
constexpr int kAllCategoryHeaderLabelTag = 301;
}  // namespace

std::shared_ptr<AllCategoryViewController> AllCategoryViewController::create() {
    std::shared_ptr<AllCategoryViewController> screen(new AllCategoryViewController());
    // The observer is registered at creation, before viewDidLoad, so removals are tracked even
    // before the view loads.
    NotificationCenter::defaultCenter().addObserver(
        screen->lifetime_, kSelectedRoleTypeNotification,
        weakGuard(screen, [self = screen.get()](const Notification& note) { self->updateState(note); }));
    return screen;
}

AllCategoryViewController::AllCategoryViewController() = default;

AllCategoryViewController::~AllCategoryViewController() = default;

// The store is read fresh on every call, so changes made elsewhere show on the next reload.
RoleTypeList AllCategoryViewController::selectedCategoryList() const {
    return CategorySelection::storeForKey(type_);
}

void AllCategoryViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    auto self = std::static_pointer_cast<AllCategoryViewController>(shared_from_this());
    auto table = tableView();
    table->setSectionIndexBackgroundColor(palette::clear());
    // The nib is registered only when it exists; cellForRowAtIndexPath checks the same condition
    // before dequeuing it.
    if (UINib::contains(roleTypeCellName())) table->registerCellNib(roleTypeCellName(), roleTypeCellName());
    stateView_ = SelectedCategoryStateView::pinnedUnder(
        *view(), *table, std::weak_ptr<SelectedCategoryStateViewDataSource>(self));

    auto searchItem = UIBarButtonItemExtension::itemWithImageName(
        QStringLiteral("search_white"), QStringLiteral("search_white"), self,
        &AllCategoryViewController::searchClick, 0.1);
    navigationItem()->setRightBarButtonItems({UIBarButtonItem::fixedSpace(-15), searchItem});

    groupByFirstCharacter();
}

// The list is regrouped from scratch each time; until then the table has no sections.
void AllCategoryViewController::groupByFirstCharacter() {
    showHUDWithText(loadingText());
    // The next turn, so that the overlay is drawn before the conversion runs.
    MainQueue::async(weakGuard(shared_from_this(), [this] {
        groupArray_.clear();
        const auto groups = pinyin::groupByFirstLetter(
            categoryList_, [](const std::shared_ptr<RoleTypeModel>& t) { return t ? t->name() : QString(); });
        // Groups keep the order the pinyin helper returns. Their titles become both the headers
        // and the index letters.
        for (const auto& g : groups) groupArray_.append(RoleTypeGroup{g.title, g.values});
        tableView()->reloadData();
        hidHUD();
    }));
}

void AllCategoryViewController::searchClick() {
    initSearchView();
}

void AllCategoryViewController::initSearchView() {
    // The early return keeps a second tap from building another field or adding another observer.
    if (searchTextFiled_) return;
    auto self = std::static_pointer_cast<AllCategoryViewController>(shared_from_this());
    // Clearing the bar items removes the search button for as long as the field exists.
    navigationItem()->setRightBarButtonItems({});
    const CGFloat width = UIScreen::mainScreen().bounds().size.width - 65;
    auto container = UIView::create(CGRect(0, 0, width, 40));
    searchTextFiled_ = UITextField::create(CGRect(0, 5, width, 30));
    searchTextFiled_->setTextColor(palette::background());
    searchTextFiled_->setClearButtonMode(UITextFieldViewMode::whileEditing);
    searchTextFiled_->setDelegate(std::weak_ptr<UITextFieldDelegate>(self));
    auto glass = UIButton::create(CGRect(0, 0, 25, 25));
    glass->setImage(UIImage::imageNamed(QStringLiteral("search_white")), UIControlState::normal);
    glass->setImageEdgeInsets(UIEdgeInsets(3, 3, 3, 3));
    searchTextFiled_->setLeftView(glass);
    searchTextFiled_->setLeftViewMode(UITextFieldViewMode::always);
    container->addSubview(searchTextFiled_);
    auto line = UIView::create(CGRect(0, 35, width, 1));
    line->setBackgroundColor(palette::background());
    container->addSubview(line);
    navigationItem()->setTitleView(container);

    // Only this screen's own field switches its search.
    NotificationCenter::defaultCenter().addObserver(
        lifetime_, QString::fromLatin1(UITextFieldTextDidChangeNotification), searchTextFiled_,
        weakGuard(self, [this](const Notification& note) { textFieldTextDidChange(note); }));
    searchTextFiled_->becomeFirstResponder();
}

// Empty text goes back to the grouped list and keeps the old searchArray_. Any other text
// recomputes the matches from the full list.
void AllCategoryViewController::textFieldTextDidChange(const Notification&) {
    if (!searchTextFiled_) return;
    const QString text = searchTextFiled_->text();
    if (text.isEmpty()) {
        search_ = false;
    } else {
        search_ = true;
        searchArray_ = CategorySelection::searchByName(categoryList_, text);
    }
    tableView()->reloadData();
}

// Returning true lets the field clear itself; the table goes back to groups at once.
DelegateAnswer<bool> AllCategoryViewController::textFieldShouldClear(UITextField&) {
    search_ = false;
    tableView()->reloadData();
    return true;
}

void AllCategoryViewController::endSearchEditing() {
    if (searchTextFiled_) searchTextFiled_->endEditing(true);
}

void AllCategoryViewController::backAction() {
    endSearchEditing();
    BaseTableViewController::backAction();
}

// Only delete actions are handled, and only the first matching type is unflagged. The reload is
// skipped before the view loads, so the table is not created too early.
void AllCategoryViewController::updateState(const Notification& note) {
    if (note.userInfo.value(kSelectedRoleTypeNotificationActionKey).toString() !=
        CategorySelection::deleteAction())
        return;
    auto removed = note.object<RoleTypeModel>();
    if (!removed) return;
    for (const auto& type : categoryList_)
        if (type && CategorySelection::sameCategory(*type, *removed)) {
            type->selected = false;
            break;
        }
    if (isViewLoaded()) tableView()->reloadData();
}

// Returns null for any out-of-range path, so callers must handle a missing entry.
std::shared_ptr<RoleTypeModel> AllCategoryViewController::entryAt(const IndexPath& indexPath) const {
    if (search_) {
        if (indexPath.row() < 0 || indexPath.row() >= searchArray_.size()) return nullptr;
        return searchArray_[indexPath.row()];
    }
    if (indexPath.section() < 0 || indexPath.section() >= groupArray_.size()) return nullptr;
    const auto& values = groupArray_[indexPath.section()].values;
    if (indexPath.row() < 0 || indexPath.row() >= values.size()) return nullptr;
    return values[indexPath.row()];
}

DelegateAnswer<qint64> AllCategoryViewController::numberOfSectionsInTableView(UITableView&) {
    // Search mode always shows one section, even with zero matches, so the count header stays
    // visible.
    return search_ ? 1 : groupArray_.size();
}

qint64 AllCategoryViewController::numberOfRowsInSection(UITableView&, qint64 section) {
    if (search_) return searchArray_.size();
    if (section < 0 || section >= groupArray_.size()) return 0;
    return groupArray_[section].values.size();
}

DelegateAnswer<QStringList> AllCategoryViewController::sectionIndexTitlesForTableView(UITableView&) {
    // Returning nullopt hides the letter index during search.
    if (search_) return std::nullopt;
    QStringList letters;
    for (const auto& g : groupArray_) letters << g.title;
    return letters;
}

DelegateAnswer<CGFloat> AllCategoryViewController::heightForRowAtIndexPath(UITableView&, const IndexPath&) {
    return rowHeight;
}

DelegateAnswer<CGFloat> AllCategoryViewController::heightForHeaderInSection(UITableView&, qint64) {
    return headerHeight;
}

QString AllCategoryViewController::headerTitle(qint64 section) const {
    // In search mode every section title is the match count, for example "搜索到3条记录" for three
    // matches.
    if (search_) return QStringLiteral("搜索到%1条记录").arg(searchArray_.size());
    if (section < 0 || section >= groupArray_.size()) return {};
    return groupArray_[section].title;
}

DelegateAnswer<std::shared_ptr<UIView>> AllCategoryViewController::viewForHeaderInSection(UITableView& table,
                                                                                          qint64 section) {
    auto header = table.dequeueReusableHeaderFooterView(headerIdentifier());
    if (!header) {
        header = UITableViewHeaderFooterView::create(headerIdentifier());
        header->contentView()->setBackgroundColor(palette::letterHeader());
        auto label = UILabel::create(CGRect(10, 0, table.bounds().size.width - 20, headerHeight));
        label->setFont(textfont::footnote());
        label->setTag(kAllCategoryHeaderLabelTag);
        header->contentView()->addSubview(label);
    }
    // The label's frame is reset on every use, because a reused header may come from a table of
    // another width.
    if (auto* label =
            dynamic_cast<UILabel*>(header->contentView()->viewWithTag(kAllCategoryHeaderLabelTag))) {
        label->setFrame(CGRect(10, 0, table.bounds().size.width - 20, headerHeight));
        label->setText(headerTitle(section));
    }
    return std::static_pointer_cast<UIView>(header);
}

void AllCategoryViewController::showEntry(UITableViewCell& cell,
                                          const std::shared_ptr<RoleTypeModel>& entry) {
    // A role type cell draws the entry itself; otherwise a plain cell shows the name, in the
    // accent colour when the entry is selected.
    if (auto* row = dynamic_cast<RoleTypeCellInterface*>(&cell)) {
        row->setRoleType(entry);
        return;
    }
    cell.textLabel()->setText(entry ? entry->name() : QString());
    cell.textLabel()->setTextColor(entry && entry->selected ? palette::accent() : palette::darkInk());
}

std::shared_ptr<UITableViewCell> AllCategoryViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    std::shared_ptr<UITableViewCell> cell;
    // Cells are tried in order: the nib cell if registered, then a queued plain cell, then a new
    // plain one.
    if (UINib::contains(roleTypeCellName())) cell = table.dequeueReusableCell(roleTypeCellName());
    if (!cell) cell = table.dequeueReusableCell(kAllCategoryPlainCell);
    if (!cell) cell = UITableViewCell::create(UITableViewCellStyle::defaultStyle, kAllCategoryPlainCell);
    auto entry = entryAt(indexPath);
    // The flag is shared with the opener's records: set it both ways, so a
    // type dropped from the store elsewhere is drawn unchosen.
    if (entry) entry->selected = CategorySelection::containsCategory(selectedCategoryList(), *entry);
    showEntry(*cell, entry);
    return cell;
}

DelegateAnswer<std::optional<IndexPath>> AllCategoryViewController::willSelectRowAtIndexPath(
    UITableView&, const IndexPath& indexPath) {
    // Selecting a row also closes the keyboard, as scrolling does.
    endSearchEditing();
    return std::optional<IndexPath>(indexPath);
}

Implemented AllCategoryViewController::scrollViewWillBeginDragging(UIScrollView&) {
    endSearchEditing();
    return Implemented::yes;
}

Implemented AllCategoryViewController::didSelectRowAtIndexPath(UITableView& table,
                                                               const IndexPath& indexPath) {
    endSearchEditing();
    auto entry = entryAt(indexPath);
    if (!entry) return Implemented::yes;
    // An unselected entry is ignored when CategorySelection refuses another addition for type_.
    // Deselection is always allowed.
    if (!entry->selected && !CategorySelection::mayAdd(type_)) return Implemented::yes;
    // This holds the controller alive while postSelection's observers run.
    auto keep = shared_from_this();
    entry->selected = !entry->selected;
    if (entry->selected) {
        // Only a newly selected row is redrawn here; deselecting just flips the flag and posts.
        if (auto cell = table.cellForRowAtIndexPath(indexPath)) showEntry(*cell, entry);
        CategorySelection::postSelection(CategorySelection::addAction(), type_, entry);
    } else {
        CategorySelection::postSelection(CategorySelection::deleteAction(), type_, entry);
    }
    return Implemented::yes;
}
