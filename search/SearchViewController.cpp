/*
 * Runs the search screen: a text field in the navigation bar over two full-size lists that share
 * one frame. One list is a table of name matches, the other a grid of hot keys and past searches,
 * and whichever is brought to the front is the one seen. Each edit is only noted; the lookup among
 * cached roles runs from a timer tick started when the screen appears and stopped when it leaves,
 * and an emptied field brings the grid back. Returning a name or picking a match records it in
 * history, and every choice opens the result screen for that name. The grid is served by a
 * separate source object that holds the screen weakly and rereads the screen's lists on each call.
 */
#include "search/SearchViewController.h"

#include "api/client/APITools.h"
#include "api/records/RoleModel.h"
#include "api/replies/SearchTitleResult.h"
#include "api/requests/BaseParam.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UICollectionViewDelegate.h"
#include "platform/ui/UICollectionViewLayoutAttributes.h"
#include "platform/ui/UICollectionViewLeftAlignedLayout.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITextField.h"
#include "search/SearchHistory.h"
#include "search/SearchResultOpener.h"
#include "search/cells/TagCollectionViewCell.h"
#include "search/views/CollectionHeaderView.h"
#include "search/views/SearchTitleView.h"
#include "shell/stores/CacheRoleModel.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/helpers/StringExtension.h"

namespace {
// Reuse identifier given to each match row, though rows are made fresh rather than dequeued.
const QString kSearchCellId = QStringLiteral("CELLID");
}  // namespace

// The grid's data source and delegate: the screen is already the list's, and
// both delegate kinds answer the scroll view's calls.
class SearchViewController::GridSource : public UICollectionViewDataSource,
                                         public UICollectionViewDelegateFlowLayout {
public:
    // Held weakly because the screen keeps this source in gridSource_; a strong pointer back would
    // make an ownership cycle.
    explicit GridSource(std::weak_ptr<SearchViewController> screen) : screen_(std::move(screen)) {}

    DelegateAnswer<qint64> numberOfSectionsInCollectionView(UICollectionView&) override {
        auto screen = screen_.lock();
        // Sections are worked out again from the screen's lists on every call; a screen that is
        // gone gives no sections.
        return screen ? qint64(screen->gridSections().size()) : 0;
    }
    qint64 numberOfItemsInSection(UICollectionView&, qint64 section) override {
        const auto* list = listOf(section);
        // Each section shows at most kShown keys, however long its list is.
        return list ? qMin<qint64>(kShown, list->size()) : 0;
    }
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& grid,
                                                                 const IndexPath& indexPath) override {
        auto cell =
            grid.dequeueReusableCellAs<TagCollectionViewCell>(TagCollectionViewCell::identifier(), indexPath);
        // A failed dequeue still returns a blank cell, so every item gets one.
        if (!cell) return UICollectionViewCell::create();
        if (auto* label = cell->tagName()) label->setText(textAt(indexPath));
        return cell;
    }
    DelegateAnswer<std::shared_ptr<UICollectionReusableView>> viewForSupplementaryElementOfKind(
        UICollectionView& grid, const QString& kind, const IndexPath& indexPath) override {
        auto screen = screen_.lock();
        auto header = grid.dequeueReusableSupplementaryViewAs<CollectionHeaderView>(
            kind, CollectionHeaderView::identifier(), indexPath);
        // Without the screen or a header, no header is supplied.
        if (!screen || !header) return std::nullopt;
        const auto sections = screen->gridSections();
        // The title and the clear button follow the section's kind, not its index: with no hot
        // keys, history is section 0.
        const bool history =
            indexPath.section() < sections.size() && sections[indexPath.section()] == GridSection::history;
        header->titleLabel()->setText(history ? QStringLiteral("历史搜索") : QStringLiteral("热门搜索"));
        header->clearButton()->setHidden(!history);
        header->clearButton()->setTitle(QStringLiteral("清除历史"), UIControlState::normal);
        // Headers are reused, so targets from an earlier use are dropped first; the clear action
        // is attached only while the header stands for history.
        header->clearButton()->removeTarget(nullptr);
        if (history)
            header->clearButton()->addTarget(screen, &SearchViewController::clearButtonClick,
                                             UIControlEvent::touchUpInside);
        return std::static_pointer_cast<UICollectionReusableView>(header);
    }
    DelegateAnswer<CGSize> sizeForItemAtIndexPath(UICollectionView&, UICollectionViewLayout&,
                                                  const IndexPath& indexPath) override {
        // Width is the text's measured width, measured within the screen width less 20, plus 10.
        // Example: a key measuring 52 points gets a 62 by 30 chip.
        const CGFloat width = UIScreen::mainScreen().bounds().width();
        const CGSize text =
            StringExtension::ContentSize(textAt(indexPath), CGSize(width - 20, 20), textfont::body(), 0);
        return CGSize(text.width + 10, 30);
    }
    DelegateAnswer<UIEdgeInsets> insetForSectionAtIndex(UICollectionView&, UICollectionViewLayout&,
                                                        qint64) override {
        // Sections are inset 10 points on each side, the same 20 points subtracted when chips are
        // measured.
        return UIEdgeInsets(5, 10, 5, 10);
    }
    DelegateAnswer<CGFloat> minimumLineSpacingForSectionAtIndex(UICollectionView&, UICollectionViewLayout&,
                                                                qint64) override {
        return 8.0;
    }
    DelegateAnswer<CGFloat> minimumInteritemSpacingForSectionAtIndex(UICollectionView&,
                                                                     UICollectionViewLayout&,
                                                                     qint64) override {
        return 10.0;
    }
    DelegateAnswer<CGSize> referenceSizeForHeaderInSection(UICollectionView&, UICollectionViewLayout&,
                                                           qint64) override {
        // Each section header is the full screen width and 30 points tall.
        return CGSize(UIScreen::mainScreen().bounds().width(), 30);
    }
    DelegateAnswer<bool> shouldSelectItemAtIndexPath(UICollectionView&, const IndexPath&) override {
        return true;
    }
    Implemented didSelectItemAtIndexPath(UICollectionView&, const IndexPath& indexPath) override {
        // Taps go to the screen, which works out the section and list again itself.
        if (auto screen = screen_.lock()) screen->gridItemTapped(indexPath);
        return Implemented::yes;
    }
    Implemented scrollViewWillBeginDragging(UIScrollView& scrollView) override {
        // Drags on the grid end editing through the same screen method as table drags; with no
        // screen left the call is reported as unhandled.
        if (auto screen = screen_.lock()) return screen->scrollViewWillBeginDragging(scrollView);
        return Implemented::no;
    }

private:
    // Maps a section to the list behind it; any section that is not hot keys reads history. Null
    // when the screen is gone or the section is out of range.
    const QList<std::shared_ptr<RoleModel>>* listOf(qint64 section) const {
        auto screen = screen_.lock();
        if (!screen) return nullptr;
        const auto sections = screen->gridSections();
        if (section < 0 || section >= sections.size()) return nullptr;
        return sections[section] == GridSection::hotKeys ? &screen->hotArray() : &screen->historyArray();
    }
    QString textAt(const IndexPath& indexPath) const {
        auto screen = screen_.lock();
        const auto* list = listOf(indexPath.section());
        if (!screen || !list || indexPath.item() < 0 || indexPath.item() >= list->size()) return {};
        const auto& record = (*list)[indexPath.item()];
        if (!record) return {};
        // Hot keys show their hotKey text and history entries their role name, though both lists
        // hold RoleModel records.
        return screen->gridSections()[indexPath.section()] == GridSection::hotKeys ? record->hotKey
                                                                                   : record->rolename();
    }

    std::weak_ptr<SearchViewController> screen_;
};

std::shared_ptr<SearchViewController> SearchViewController::create() {
    return std::shared_ptr<SearchViewController>(new SearchViewController());
}

SearchViewController::SearchViewController() = default;
SearchViewController::~SearchViewController() = default;

QString SearchViewController::historyFileName() {
    return SearchHistory::fileName();
}
QString SearchViewController::hotKeysCacheKey() {
    return QStringLiteral("HotSearchKey");
}
QString SearchViewController::placeholderText() {
    return QStringLiteral("请输入明星的名字");
}

QList<std::shared_ptr<RoleModel>>& SearchViewController::searchArray() {
    // Made empty on first use, then cleared and refilled in place by each search.
    if (!searchArray_) searchArray_.emplace();
    return *searchArray_;
}

QList<std::shared_ptr<RoleModel>>& SearchViewController::hotArray() {
    // Loaded once from the key-value cache, where getHotSearch stores its draw, so keys kept from
    // an earlier run show until a reply replaces them. The role record types are registered before
    // the cache is read.
    if (!hotArray_) {
        registerRoleRecordTypes();
        hotArray_ = KeyValueCache::shared()->get(hotKeysCacheKey()).toObjects<RoleModel>();
    }
    return *hotArray_;
}

QList<std::shared_ptr<RoleModel>>& SearchViewController::historyArray() {
    // Filled from history storage on first use; showGrid reloads it from storage every time it
    // runs.
    if (!historyArray_) historyArray_ = keyWords();
    return *historyArray_;
}

std::shared_ptr<UITableView> SearchViewController::tableView() {
    if (!tableView_) {
        const CGSize screen = UIScreen::mainScreen().bounds().size;
        // Full width and the screen height less 64, the same frame the grid gets.
        tableView_ = UITableView::create(CGRect(0, 0, screen.width, screen.height - 64));
        tableView_->setBackgroundColor(palette::background());
        tableView_->setShowsVerticalScrollIndicator(false);
        tableView_->setTableFooterView(UIView::create());
        tableView_->setRowHeight(UITableView::automaticDimension);
        tableView_->setEstimatedRowHeight(UITableView::automaticDimension);
        // The screen serves the table itself; the grid has its own source.
        tableView_->setDataSource(self());
        tableView_->setTableDelegate(self());
        // Runs only after tableView_ is set, since layoutUI styles the member directly.
        layoutUI();
    }
    return tableView_;
}

std::shared_ptr<UICollectionView> SearchViewController::collectionView() {
    if (!collectionView_) {
        const CGSize screen = UIScreen::mainScreen().bounds().size;
        collectionView_ = UICollectionView::create(CGRect(0, 0, screen.width, screen.height - 64),
                                                   UICollectionViewLeftAlignedLayout::create());
        collectionView_->setBackgroundColor(palette::background());
        collectionView_->setAlwaysBounceVertical(true);
        TagCollectionViewCell::registerNib();
        collectionView_->registerCellNib(TagCollectionViewCell::nibName(),
                                         TagCollectionViewCell::identifier());
        collectionView_->registerSupplementaryViewClass<CollectionHeaderView>(
            UICollectionElementKindSectionHeader, CollectionHeaderView::identifier());
        // Kept in gridSource_ so the screen owns the source that both roles of the grid are given.
        gridSource_ = std::make_shared<GridSource>(self());
        collectionView_->setDataSource(gridSource_);
        collectionView_->setCollectionDelegate(gridSource_);
    }
    return collectionView_;
}

// Separators run edge to edge, with a zero inset and zero margins; willDisplayCell repeats this
// for each cell.
void SearchViewController::layoutUI() {
    tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::singleLine);
    tableView_->setSeparatorColor(palette::outline());
    tableView_->setSeparatorInset(UIEdgeInsets());
    tableView_->setLayoutMargins(UIEdgeInsets());
}

void SearchViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    const CGFloat width = UIScreen::mainScreen().bounds().width();
    auto titleView = SearchTitleView::create(width - 45, placeholderText());
    titleView->cancelButton()->addTarget(self(), &SearchViewController::cancelButtonClick,
                                         UIControlEvent::touchUpInside);
    searchFiled_ = titleView->searchFiled();
    // The delegate is given as a weak pointer to the screen.
    searchFiled_->setDelegate(std::weak_ptr<UITextFieldDelegate>(self()));
    navigationItem()->setTitleView(titleView);

    // The table is added first and the grid second, so the grid is in front when the screen opens.
    view()->addSubview(tableView());
    view()->addSubview(collectionView());
    getHotSearch();
    // Readies the cached roles that searchRoleWithTile looks names up in.
    CacheRoleModel::prepareSearch();

    auto& center = NotificationCenter::defaultCenter();
    // Text changes and the keyboard's showing and hiding are observed for as long as observers_
    // lives.
    center.addObserver(observers_, QString::fromLatin1(UITextFieldTextDidChangeNotification),
                       weakGuard(self(), [this](const Notification& note) { searchAction(note); }));
    center.addObserver(observers_, QString::fromLatin1(UIKeyboardWillShowNotification),
                       weakGuard(self(), [this](const Notification& note) { keyboardWillShow(note); }));
    center.addObserver(observers_, QString::fromLatin1(UIKeyboardWillHideNotification),
                       weakGuard(self(), [this](const Notification& note) { keyboardWillHidden(note); }));
}

void SearchViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // The field takes focus before the timer starts, so typing can begin at once.
    searchFiled_->becomeFirstResponder();
    initTimer();
}

void SearchViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    // The timer stops while the screen is hidden, so no timed lookup runs from here then.
    stopTimer();
}

void SearchViewController::stopTimer() {
    pause_.stop();
}

void SearchViewController::keyboardWillShow(const Notification& note) {
    // Both lists get a bottom inset equal to the keyboard's final height, animated with the
    // keyboard's own duration and curve, and both are reloaded.
    const CGFloat height = UIKeyboard::frameEnd(note).size.height;
    UIView::animate(
        UIKeyboard::duration(note), 0, UIViewAnimationOptions::fromCurve(UIKeyboard::curve(note)),
        weakGuard(self(),
                  [this, height] {
                      for (UIScrollView* list : {static_cast<UIScrollView*>(tableView().get()),
                                                 static_cast<UIScrollView*>(collectionView().get())}) {
                          UIEdgeInsets inset = list->contentInset();
                          inset.bottom = height;
                          list->setContentInset(inset);
                      }
                      tableView()->reloadData();
                      collectionView()->reloadData();
                  }),
        {});
}

// The insets stay as the keyboard left them.
void SearchViewController::keyboardWillHidden(const Notification&) {}

void SearchViewController::initTimer() {
    // Each tick calls updateTime while the timer runs.
    pause_.start(self(), weakGuard(self(), [this] { updateTime(); }));
}

void SearchViewController::updateTime() {
    const QString text = searchFiled_->text();
    // Each tick tells pause_ whether the field has text. The lookup runs only when it answers
    // true, using the text read at that tick.
    if (pause_.tick(!text.isEmpty())) searchRoleWithTile(text);
}

void SearchViewController::saveHistory(const QString& name) {
    // History is kept newest first.
    SearchHistory::save(name, SearchHistory::Order::newestFirst);
}

QList<std::shared_ptr<RoleModel>> SearchViewController::keyWords() {
    return SearchHistory::keyWords();
}

void SearchViewController::clearHistory() {
    SearchHistory::clear();
}

// Clears stored history and the list in memory. On reload gridSections drops the history section,
// so its header and clear button go with it.
void SearchViewController::clearButtonClick(UIButton&) {
    clearHistory();
    historyArray().clear();
    collectionView()->reloadData();
}

void SearchViewController::backAction() {
    // Only dismisses the keyboard; the screen stays.
    searchFiled_->resignFirstResponder();
}

void SearchViewController::cancelButtonClick() {
    searchFiled_->resignFirstResponder();
    // Dismisses the keyboard, then pops this screen when it sits on a stack.
    if (UINavigationController* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void SearchViewController::showGrid() {
    // History is read again from storage so that names saved since the last reading show up.
    historyArray_ = keyWords();
    view()->bringSubviewToFront(collectionView().get());
    collectionView()->reloadData();
}

void SearchViewController::searchAction(const Notification&) {
    // A non-empty edit only tells pause_ that typing happened, and the lookup waits for
    // updateTime. An emptied field shows the grid at once.
    if (!searchFiled_->text().isEmpty()) {
        pause_.edited();
    } else {
        showGrid();
    }
}

// Brings the table forward and rebuilds the matches: each role the cache finds for the text
// becomes a new RoleModel holding only its name, and null roles are skipped.
void SearchViewController::searchRoleWithTile(const QString& text) {
    view()->bringSubviewToFront(tableView().get());
    auto& found = searchArray();
    found.clear();
    for (const auto& role : CacheRoleModel::findWithName(text)) {
        if (!role) continue;
        auto entry = std::make_shared<RoleModel>();
        entry->setRolename(role->name);
        found << entry;
    }
    tableView()->reloadData();
}

void SearchViewController::getHotSearch() {
    APITools::HotSearchWithParam(
        BaseParam::param(),
        weakGuard(self(),
                  [this](const std::shared_ptr<SearchTitleResult>& result) {
                      // The keys shown and stored stay unless the reply could be read.
                      if (!result->success() || !result->readable()) return;
                      const auto& keys = result->data;
                      QList<std::shared_ptr<RoleModel>> drawn;
                      if (!keys.isEmpty()) {
                          // Draws min(kHotKeys, number of keys) distinct keys at random, compared
                          // as pointers. Example: with 3 keys and a larger kHotKeys, all 3 come
                          // back in a random order.
                          const qsizetype wanted = qMin<qsizetype>(kHotKeys, keys.size());
                          while (drawn.size() < wanted) {
                              const auto& pick =
                                  keys[qsizetype(Random::shared().next32() % quint32(keys.size()))];
                              if (!drawn.contains(pick)) drawn << pick;
                          }
                          // The cache is written only for a non-empty draw, so an empty reply
                          // leaves the stored keys for the next launch.
                          KeyValueCache::shared()->set(hotKeysCacheKey(), drawn);
                      }
                      // An empty reply still empties the keys shown now.
                      hotArray() = drawn;
                      collectionView()->reloadData();
                  }),
        APITools::ignoreFailure());
}

Implemented SearchViewController::textFieldDidBeginEditing(UITextField& field) {
    // Focusing an empty field shows the grid; focusing with text leaves the front list as it is.
    if (field.text().isEmpty()) showGrid();
    return Implemented::yes;
}

Implemented SearchViewController::textFieldDidEndEditing(UITextField&) {
    return Implemented::yes;
}

DelegateAnswer<bool> SearchViewController::textFieldShouldReturn(UITextField& field) {
    const QString text = field.text();
    // Empty text does nothing, yet return is still accepted.
    if (!text.isEmpty()) {
        saveHistory(text);
        openResult(text);
        field.resignFirstResponder();
    }
    return true;
}

DelegateAnswer<qint64> SearchViewController::numberOfSectionsInTableView(UITableView&) {
    return 1;
}

qint64 SearchViewController::numberOfRowsInSection(UITableView&, qint64) {
    // At most kShown matches are listed, however many the cache found.
    return qMin<qint64>(kShown, searchArray().size());
}

std::shared_ptr<UITableViewCell> SearchViewController::cellForRowAtIndexPath(UITableView&,
                                                                             const IndexPath& indexPath) {
    // A fresh cell for each row, with no highlight on selection.
    auto cell = UITableViewCell::create(UITableViewCellStyle::defaultStyle, kSearchCellId);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
    const qint64 row = indexPath.row();
    if (row >= 0 && row < searchArray().size() && searchArray()[row])
        cell->textLabel()->setText(searchArray()[row]->rolename());
    return cell;
}

Implemented SearchViewController::willDisplayCell(UITableView&, UITableViewCell& cell, const IndexPath&) {
    cell.setSeparatorInset(UIEdgeInsets());
    cell.setLayoutMargins(UIEdgeInsets());
    return Implemented::yes;
}

DelegateAnswer<std::optional<IndexPath>> SearchViewController::willSelectRowAtIndexPath(
    UITableView&, const IndexPath& indexPath) {
    // Ends editing before the selection, then lets it go through unchanged.
    view()->endEditing(true);
    return std::optional<IndexPath>(indexPath);
}

Implemented SearchViewController::didSelectRowAtIndexPath(UITableView&, const IndexPath& indexPath) {
    const qint64 row = indexPath.row();
    // Rows outside the list or holding null do nothing; a valid pick is saved to history and
    // opened.
    if (row < 0 || row >= searchArray().size() || !searchArray()[row]) return Implemented::yes;
    const QString name = searchArray()[row]->rolename();
    saveHistory(name);
    openResult(name);
    return Implemented::yes;
}

Implemented SearchViewController::scrollViewWillBeginDragging(UIScrollView&) {
    // Shared by the table and, through GridSource, the grid: any drag dismisses the keyboard.
    view()->endEditing(true);
    return Implemented::yes;
}

QList<SearchViewController::GridSection> SearchViewController::gridSections() {
    // Titled by what each holds: history alone is the history section.
    QList<GridSection> sections;
    // Hot keys come first whenever there are any.
    if (!hotArray().isEmpty()) sections << GridSection::hotKeys;
    if (!historyArray().isEmpty()) sections << GridSection::history;
    return sections;
}

// Opens the tapped key without adding it to history, unlike a return or a table pick, and ends
// editing afterwards.
void SearchViewController::gridItemTapped(const IndexPath& indexPath) {
    const auto sections = gridSections();
    if (indexPath.section() < 0 || indexPath.section() >= sections.size()) return;
    const bool hot = sections[indexPath.section()] == GridSection::hotKeys;
    const auto& list = hot ? hotArray() : historyArray();
    if (indexPath.item() < 0 || indexPath.item() >= list.size() || !list[indexPath.item()]) return;
    const auto record = list[indexPath.item()];
    openResult(hot ? record->hotKey : record->rolename());
    view()->endEditing(true);
}

void SearchViewController::openResult(const QString& name) {
    // Whether the result screen opened is not checked; without a stack nothing is pushed.
    SearchResultOpener::open(navigationController(), name);
}
