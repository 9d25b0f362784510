#pragma once
#include "platform/ui/UITableViewCell.h"
#include "shell/bases/BaseTableViewController.h"
#include "shell/contracts/RefreshType.h"

#include <functional>
#include <memory>
#include <vector>

class AttentionEditBar;
class AttentionMarkableCell;
class LayoutConstraint;
class UIButton;
class UILabel;

// What the follow lists (users, roles) share: rows of one height, the edit
// mode from the "编辑" button of the screen's own navigation item with its
// bottom bar and count of marked rows, the paging steps, and the swipe
// button that is built but never offered. A subclass keeps its rows and
// its request and says how to load a page, count marks and unfollow.
class AttentionListViewController : public BaseTableViewController, public UITableViewCellSwipeDelegate {
public:
    ~AttentionListViewController() override;

    bool edit() const { return edit_; }
    UIView* bottonView() const;
    UILabel* numberLabel() const;
    UIButton* barButton() const;
    // The button last tapped (the navigation item's edit button).
    std::shared_ptr<UIButton> editButton() const { return editButton_; }
    // The navigation item's edit button as built.
    std::shared_ptr<UIButton> navigationEditButton() const { return navigationEditButton_; }

    // ---- Life cycle.
    void loadView() override;
    void viewDidLoad() override;

    // ---- Paging: page 1 replaces the rows, a later page appends; a pull-up
    // on the last page only says so.
    void pullRefresh(qint64 page) override;
    void pushRefresh(qint64 page) override;

    // ---- Edit mode.
    void editButtonClick(UIButton& button);
    void updateConstraints();
    void updateSelectedNumber();
    virtual void batchCancelAttention() = 0;
    // One red swipe button is built but none is handed back, so rows carry none.
    std::vector<std::shared_ptr<UIButton>> rightButtonsWithTitle(const QString& title);

    // ---- Table.
    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    // Rows are all of one height, so the estimate is exact and the end of
    // the list is where the pull-up expects it.
    DelegateAnswer<CGFloat> estimatedHeightForRowAtIndexPath(UITableView& table,
                                                             const IndexPath& indexPath) override;

    // ---- Swipe buttons.
    DelegateAnswer<bool> swipeTableCellCanSwipe(UITableViewCell& cell) override;
    DelegateAnswer<bool> swipeTableCellShouldHideOthers(UITableViewCell& cell) override;
    Implemented swipeTableCellDidChangeState(UITableViewCell& cell, UITableViewCellSwipeState state) override;
    DelegateAnswer<bool> swipeTableCellTappedRightButton(UITableViewCell& cell, int index) override;

protected:
    AttentionListViewController();

    virtual QString listTitle() const = 0;
    // Sets the request's page and loads it.
    virtual void loadPage(qint64 page, RefreshType refreshType) = 0;
    // Clears every row's mark.
    virtual void clearMarks() = 0;
    virtual qint64 markedCount() const = 0;
    // The swipe button's unfollow of the cell's row (never offered).
    virtual void cancelRowOfCell(UITableViewCell& cell) = 0;

    // After a batch that succeeded: edit mode off, page 1 as a pull-down.
    void batchSucceeded();
    // The row's edit-mode look: the avatar's leading and the check button.
    void applyEditMode(const std::shared_ptr<LayoutConstraint>& iconLeading, UIButton* checkButton,
                       bool checked) const;
    // A row about to show: its place, the (never offered) swipe button, the
    // edit-mode look, and its check button marking through `mark`.
    void prepareRow(AttentionMarkableCell& cell, const IndexPath& indexPath, bool checked,
                    std::function<void(bool checked)> mark);
    // The unfollow's answer told as a toast.
    static void tellUnfollowAnswer(bool success);

private:
    bool edit_ = false;
    std::unique_ptr<AttentionEditBar> bar_;
    std::shared_ptr<UIButton> editButton_;
    std::shared_ptr<UIButton> navigationEditButton_;
};
