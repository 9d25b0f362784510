/*
 * Base controller for the follow lists. loadView installs the bottom edit bar, and viewDidLoad
 * adds the title, pull refresh and the navigation edit button. A tap on that button flips edit_,
 * drops all marks, zeroes the count, moves the bar and reloads the table, so every row goes
 * through applyEditMode again. Subclasses load pages, keep the marks and unfollow; batchSucceeded
 * then leaves edit mode and reloads page 1. The callbacks handed to views are wrapped with
 * weakGuard over the controller's shared pointer instead of holding it.
 */
#include "social/AttentionListViewController.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITableView.h"
#include "shell/bases/ListPaging.h"
#include "social/cells/AttentionMarkableCell.h"
#include "social/views/AttentionEditBar.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"

AttentionListViewController::AttentionListViewController() = default;
AttentionListViewController::~AttentionListViewController() = default;

UIView* AttentionListViewController::bottonView() const {
    // These accessors return null until loadView has installed the bar.
    return bar_ ? bar_->bottonView() : nullptr;
}
UILabel* AttentionListViewController::numberLabel() const {
    return bar_ ? bar_->numberLabel() : nullptr;
}
UIButton* AttentionListViewController::barButton() const {
    return bar_ ? bar_->barButton() : nullptr;
}

// ---- Life cycle.

void AttentionListViewController::loadView() {
    BaseTableViewController::loadView();
    // The bar needs the view, so it is installed only after the base loadView. Its action runs the
    // subclass's batchCancelAttention.
    bar_ =
        AttentionEditBar::install(*view(), weakGuard(shared_from_this(), [this] { batchCancelAttention(); }));
    // Places the bar for the starting state, where edit_ is false.
    updateConstraints();
}

void AttentionListViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    // listTitle is pure virtual. It is called here, once the object is fully built, so the
    // subclass's version is reached.
    setTitle(listTitle());
    setHeaderPullRefresh(true, true);
    navigationEditButton_ = AttentionEditBar::installEditButton(
        *this, weakGuard(shared_from_this(), [this](UIButton& button) { editButtonClick(button); }));
}

// ---- Paging.

void AttentionListViewController::pullRefresh(qint64) {
    // The page argument is ignored: a pull-down always reloads page 1 and replaces the rows.
    loadPage(1, RefreshType::replace);
}

void AttentionListViewController::pushRefresh(qint64 page) {
    // When the helper reports that the last page is already loaded, it shows the bar's last-page
    // text and no request is sent.
    if (list_paging::stopAtLastPage(*this, AttentionEditBar::lastPageText())) return;
    loadPage(page, RefreshType::append);
}

// ---- Edit mode.

void AttentionListViewController::editButtonClick(UIButton& button) {
    // Keeps a shared reference to the tapped button so that batchSucceeded can replay the tap
    // later.
    editButton_ = std::static_pointer_cast<UIButton>(button.shared_from_this());
    // The button's selected state is what drives edit mode: it is flipped first, then copied into
    // edit_.
    button.setSelected(!button.isSelected());
    edit_ = button.isSelected();
    // Marks are dropped both when entering and when leaving edit mode, and the bar count is reset
    // to 0 to match.
    clearMarks();
    if (bar_) bar_->setCount(0);
    updateConstraints();
    // A full reload makes every visible row apply the new edit_ look through prepareRow.
    tableView()->reloadData();
}

void AttentionListViewController::updateConstraints() {
    if (bar_) bar_->place(edit_, *tableView());
}

void AttentionListViewController::updateSelectedNumber() {
    // markedCount comes from the subclass and is read again after each check change.
    if (bar_) bar_->setCount(markedCount());
}

void AttentionListViewController::batchSucceeded() {
    // Replays a tap on the last tapped edit button, which flips edit mode (on during a batch) off,
    // clears marks and reloads. Nothing happens if no button was ever tapped.
    if (auto button = editButton_) editButtonClick(*button);
    // Back to the first page, as a pull-down loads it.
    setNextPage(1);
    loadPage(1, RefreshType::replace);
}

void AttentionListViewController::applyEditMode(const std::shared_ptr<LayoutConstraint>& iconLeading,
                                                UIButton* checkButton, bool checked) const {
    // Either argument may be null, and each part is skipped on its own.
    if (iconLeading)
        iconLeading->setConstant(edit_ ? AttentionEditBar::kEditIconLeading
                                       : AttentionEditBar::kNormalIconLeading);
    if (checkButton) {
        // The check button is hidden outside edit mode, but its selected state is still set from
        // `checked`, so it is already right when it appears.
        checkButton->setHidden(!edit_);
        checkButton->setSelected(checked);
    }
}

void AttentionListViewController::prepareRow(AttentionMarkableCell& cell, const IndexPath& indexPath,
                                             bool checked, std::function<void(bool checked)> mark) {
    cell.setIndexPath(indexPath);
    // rightButtonsWithTitle returns an empty vector, so no swipe button is set here.
    cell.setRightSwipeButtons(rightButtonsWithTitle(AttentionEditBar::unfollowText()));
    // The controller registers itself as the swipe delegate by casting its own shared pointer up
    // to the delegate interface.
    cell.setSwipeDelegate(std::static_pointer_cast<UITableViewCellSwipeDelegate>(
        std::static_pointer_cast<AttentionListViewController>(shared_from_this())));
    applyEditMode(cell.iconLeading(), cell.checkButton(), checked);
    // The cell's check block first records the mark through the subclass's `mark`, then refreshes
    // the count through the guarded callback.
    cell.setCheckBlock([mark = std::move(mark), ifAlive = weakGuard(shared_from_this(), [this] {
                                                    updateSelectedNumber();
                                                })](bool on) {
        mark(on);
        ifAlive();
    });
}

void AttentionListViewController::tellUnfollowAnswer(bool success) {
    // The toast shows for 1.0 in the middle of the screen, with a done text or a failure text.
    TipLabel::showToastWithMessage(
        success ? AttentionEditBar::unfollowDoneText() : AttentionEditBar::unfollowFailedText(), 1.0,
        TipLabel::locationMiddle);
}

std::vector<std::shared_ptr<UIButton>> AttentionListViewController::rightButtonsWithTitle(
    const QString& title) {
    auto button = UIButton::create();
    button->setTitle(title, UIControlState::normal);
    button->setTitleColor(palette::background(), UIControlState::normal);
    button->setBackgroundColor(palette::accent());
    // Built but not handed back: rows offer no swipe button.
    return {};
}

// ---- Table.

DelegateAnswer<qint64> AttentionListViewController::numberOfSectionsInTableView(UITableView&) {
    // Every row sits in a single section.
    return 1;
}

DelegateAnswer<CGFloat> AttentionListViewController::heightForRowAtIndexPath(UITableView&, const IndexPath&) {
    // Every row has the same fixed height.
    return AttentionEditBar::kRowHeight;
}

DelegateAnswer<CGFloat> AttentionListViewController::estimatedHeightForRowAtIndexPath(UITableView&,
                                                                                      const IndexPath&) {
    return AttentionEditBar::kRowHeight;
}

// ---- Swipe buttons.

DelegateAnswer<bool> AttentionListViewController::swipeTableCellCanSwipe(UITableViewCell&) {
    // Any cell may be swiped, even though it carries no buttons.
    return true;
}

// Opening one row's swipe closes any other row that is open.
DelegateAnswer<bool> AttentionListViewController::swipeTableCellShouldHideOthers(UITableViewCell&) {
    return true;
}

Implemented AttentionListViewController::swipeTableCellDidChangeState(UITableViewCell&,
                                                                      UITableViewCellSwipeState state) {
    // The state change is only logged, as its integer value.
    qCDebug(logUi) << "follow list row swipe state" << int(state);
    return Implemented::yes;
}

DelegateAnswer<bool> AttentionListViewController::swipeTableCellTappedRightButton(UITableViewCell& cell,
                                                                                  int) {
    // The swipe is hidden with animation before the subclass unfollows the cell's row.
    cell.hideSwipe(true);
    cancelRowOfCell(cell);
    return false;
}
