/*
 * Drives a role search screen built on a table. While the field is empty, the table lists saved
 * search history; once typing pauses, the server's matching roles replace it. Text-change
 * notifications feed pause_, whose timer calls updateTime(); when pause_ allows a search,
 * searchTitle() asks the server and fills filterArray_ only if the reply still matches the field.
 * searchLocal_ records which source the rows come from and decides, through updateFooter(),
 * whether the clear-history footer shows. Pressing return or picking a row saves the name to
 * history and opens its result screen.
 */
#include "search/earlier/SearchViewControllerBack.h"

#include "api/client/APITools.h"
#include "api/records/RoleModel.h"
#include "api/replies/SearchTitleResult.h"
#include "api/requests/SearchTitleParam.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "search/SearchHistory.h"
#include "search/SearchResultOpener.h"
#include "search/views/SearchTitleView.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"

std::shared_ptr<SearchViewControllerBack> SearchViewControllerBack::create() {
    return std::shared_ptr<SearchViewControllerBack>(new SearchViewControllerBack());
}

SearchViewControllerBack::SearchViewControllerBack() = default;
// The pause stops its timer with the screen.
SearchViewControllerBack::~SearchViewControllerBack() = default;

QString SearchViewControllerBack::placeholderText() {
    return QStringLiteral("请输入角色名");
}

std::shared_ptr<UIView> SearchViewControllerBack::footerView() {
    // Built once and cached. Later calls return the same view, so the button's target is added
    // only once.
    if (footerView_) return footerView_;
    const CGFloat width = UIScreen::mainScreen().bounds().width();
    footerView_ = UIView::create(CGRect(0, 0, width, kFooterHeight));
    footerView_->setBackgroundColor(palette::background());
    auto line = UIView::create(CGRect(0, 0, width, 0.25));
    line->setBackgroundColor(palette::faint());
    footerView_->addSubview(line);
    // Centered in the strip: on a 375-wide screen, the 100x30 button sits at x 137.5 and y 7.
    clearButton_ = UIButton::create(CGRect((width - 100) / 2, (kFooterHeight - 30) / 2, 100, 30));
    clearButton_->setTitle(QStringLiteral("清除历史"), UIControlState::normal);
    clearButton_->setTitleColor(palette::faint(), UIControlState::normal);
    clearButton_->titleLabel()->setFont(textfont::subhead());
    clearButton_->layer()->setBorderColor(palette::faint());
    clearButton_->layer()->setBorderWidth(0.26);
    clearButton_->addTarget(self(), &SearchViewControllerBack::clearButtonClick,
                            UIControlEvent::touchUpInside);
    footerView_->addSubview(clearButton_);
    return footerView_;
}

void SearchViewControllerBack::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    const CGFloat width = UIScreen::mainScreen().bounds().width();
    auto titleView = SearchTitleView::create(width - 10, placeholderText());
    titleView->cancelButton()->addTarget(self(), &SearchViewControllerBack::cancelButtonClick,
                                         UIControlEvent::touchUpInside);
    searchFiled_ = titleView->searchFiled();
    // Routes the return key to textFieldShouldReturn() below.
    searchFiled_->setDelegate(std::weak_ptr<UITextFieldDelegate>(self()));
    navigationItem()->setTitleView(titleView);
    // One empty item in place of the shell's back button.
    navigationItem()->setLeftBarButtonItems({UIBarButtonItem::createWithCustomView(UIView::create())});

    // A tap on the list puts the keyboard away; the row still gets its tap.
    auto tap = UITapGestureRecognizer::create();
    tap->addTarget(self(), &SearchViewControllerBack::tapTable);
    tap->setCancelsTouchesInView(false);
    tableView()->addGestureRecognizer(tap);

    // Every text field posts this notification; searchAction() keeps only the ones from
    // searchFiled_.
    NotificationCenter::defaultCenter().addObserver(
        observers_, QString::fromLatin1(UITextFieldTextDidChangeNotification),
        weakGuard(self(), [this](const Notification& note) { searchAction(note); }));

    // History fills the list before any typing, so the first view of the screen shows it.
    showHistory();
    // Runs from here on, also under screens pushed over this one; it holds
    // the screen weakly and stops with it.
    pause_.start(self(), weakGuard(self(), [this] { updateTime(); }));
}

// Called on each timer tick. tick() is told whether the field holds text, and it answers true only
// when a search should go out now.
void SearchViewControllerBack::updateTime() {
    const QString text = searchFiled_ ? searchFiled_->text() : QString();
    if (pause_.tick(!text.isEmpty())) searchTitle(text);
}

void SearchViewControllerBack::searchAction(const Notification& note) {
    // Only this screen's field: a field of a screen pushed over it is not ours.
    if (!searchFiled_ || note.sender() != searchFiled_.get()) return;
    // An emptied field goes straight back to the history without waiting. Non-empty text is only
    // reported to pause_, which decides when updateTime() may search.
    if (!searchFiled_->text().isEmpty())
        pause_.edited();
    else
        showHistory();
}

void SearchViewControllerBack::showHistory() {
    // Set before the reload, so updateFooter() treats the rows as history.
    searchLocal_ = true;
    filterArray_ = SearchHistory::keyWords();
    tableView()->reloadData();
    updateFooter();
}

void SearchViewControllerBack::searchTitle(const QString& text) {
    APITools::SearchTitleWithParam(SearchTitleParam::paramWithTitle(text),
                                   weakGuard(self(),
                                             [this, text](const std::shared_ptr<SearchTitleResult>& result) {
                                                 // A failed, refused or unreadable reply leaves the
                                                 // current rows unchanged; network failures are
                                                 // ignored too.
                                                 if (!result || !result->success() || !result->readable())
                                                     return;
                                                 // A reply for text no longer in the field would list the
                                                 // wrong roles (or hide the history of an emptied field).
                                                 if (!searchFiled_ || searchFiled_->text() != text) return;
                                                 searchLocal_ = false;
                                                 filterArray_.clear();
                                                 // Null roles are dropped, so every row index maps to
                                                 // a non-null model.
                                                 for (const auto& role : result->data)
                                                     if (role) filterArray_ << role;
                                                 tableView()->reloadData();
                                                 updateFooter();
                                             }),
                                   APITools::ignoreFailure());
}

void SearchViewControllerBack::updateFooter() {
    // The footer shows only under a non-empty history. Otherwise an empty view takes its place,
    // which also removes the clear button.
    tableView()->setTableFooterView(searchLocal_ && !filterArray_.isEmpty() ? footerView()
                                                                            : UIView::create());
}

void SearchViewControllerBack::clearButtonClick(UIButton&) {
    // Clears both the stored history and the rows. updateFooter() then drops the footer, because
    // the list is now empty.
    SearchHistory::clear();
    filterArray_.clear();
    tableView()->reloadData();
    updateFooter();
}

void SearchViewControllerBack::cancelButtonClick() {
    if (searchFiled_) searchFiled_->resignFirstResponder();
    if (UINavigationController* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void SearchViewControllerBack::tapTable() {
    if (searchFiled_) searchFiled_->resignFirstResponder();
}

void SearchViewControllerBack::record(const QString& name) {
    // Each chosen name is saved to the history first; then its result screen is pushed on this
    // screen's navigation controller.
    SearchHistory::save(name, SearchHistory::Order::oldestFirst);
    SearchResultOpener::open(navigationController(), name);
}

DelegateAnswer<bool> SearchViewControllerBack::textFieldShouldReturn(UITextField& field) {
    const QString text = field.text();
    // With empty text, return does nothing but is still accepted.
    if (!text.isEmpty()) {
        record(text);
        field.resignFirstResponder();
    }
    return true;
}

DelegateAnswer<qint64> SearchViewControllerBack::numberOfSectionsInTableView(UITableView&) {
    return 1;
}

qint64 SearchViewControllerBack::numberOfRowsInSection(UITableView&, qint64) {
    // Capped at kShown: 8 entries give 5 rows, 3 entries give 3.
    return qMin<qint64>(kShown, filterArray_.size());
}

std::shared_ptr<UITableViewCell> SearchViewControllerBack::cellForRowAtIndexPath(UITableView& table,
                                                                                 const IndexPath& indexPath) {
    static const QString identifier = QStringLiteral("SearchBackCell");
    auto cell = table.dequeueReusableCell(identifier);
    if (!cell) cell = UITableViewCell::create(UITableViewCellStyle::defaultStyle, identifier);
    const qint64 row = indexPath.row();
    // An out-of-range or null entry gives a row with an empty title.
    const bool valid = row >= 0 && row < filterArray_.size() && filterArray_[row];
    cell->textLabel()->setText(valid ? filterArray_[row]->rolename() : QString());
    return cell;
}

Implemented SearchViewControllerBack::didSelectRowAtIndexPath(UITableView&, const IndexPath& indexPath) {
    const qint64 row = indexPath.row();
    // A tap outside the list or on a null entry is answered but does nothing.
    if (row < 0 || row >= filterArray_.size() || !filterArray_[row]) return Implemented::yes;
    record(filterArray_[row]->rolename());
    return Implemented::yes;
}
