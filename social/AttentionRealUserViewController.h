#pragma once
#include "platform/ui/UITableViewCell.h"
#include "shell/BaseTableViewController.h"

#include <QtCore/QList>

#include <memory>
#include <vector>

class AttentionEditBar;
class AttentionUserListParam;
class AttentionUserModel;
class UIButton;
class UILabel;

// The users the signed-in user follows, page by page. An edit mode (from
// the "编辑" button of the screen's own navigation item) marks rows and
// unfollows the marked users in one request from the bottom bar.
class AttentionRealUserViewController : public BaseTableViewController, public UITableViewCellSwipeDelegate {
public:
    static std::shared_ptr<AttentionRealUserViewController> create();
    ~AttentionRealUserViewController() override;

    static QString titleText();  // "关注的用户"

    // ---- Properties.
    // Made on first read for the account's user and page 1; kept for the
    // screen's life, its str_num the page of the next request.
    std::shared_ptr<AttentionUserListParam> attentionUserListParam();
    const QList<std::shared_ptr<AttentionUserModel>>& userArray() const { return userArray_; }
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

    // ---- Paging.
    void pullRefresh(qint64 page) override;
    void pushRefresh(qint64 page) override;
    // 0 replaces the rows, 1 appends.
    void getAttentionUserListWithRefreshType(quint64 refreshType);

    // ---- Edit mode.
    void editButtonClick(UIButton& button);
    void updateConstraints();
    void updateSelectedNumber();
    void batchCancelAttention();
    // Unfollows one user; on success the record itself leaves the rows.
    void cancelAttentionUser(const std::shared_ptr<AttentionUserModel>& model, const IndexPath& indexPath);
    // One red swipe button is built but none is handed back, so rows carry none.
    std::vector<std::shared_ptr<UIButton>> rightButtonsWithTitle(const QString& title);

    // ---- Table.
    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    // Rows are all of one height, so the estimate is exact and the end of
    // the list is where the pull-up expects it.
    DelegateAnswer<CGFloat> estimatedHeightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

    // ---- Swipe buttons.
    DelegateAnswer<bool> swipeTableCellCanSwipe(UITableViewCell& cell) override;
    DelegateAnswer<bool> swipeTableCellShouldHideOthers(UITableViewCell& cell) override;
    Implemented swipeTableCellDidChangeState(UITableViewCell& cell, UITableViewCellSwipeState state) override;
    DelegateAnswer<bool> swipeTableCellTappedRightButton(UITableViewCell& cell, int index) override;

protected:
    AttentionRealUserViewController();

private:
    std::shared_ptr<AttentionRealUserViewController> self() {
        return std::static_pointer_cast<AttentionRealUserViewController>(shared_from_this());
    }

    std::shared_ptr<AttentionUserListParam> attentionUserListParam_;
    QList<std::shared_ptr<AttentionUserModel>> userArray_;
    bool edit_ = false;
    std::unique_ptr<AttentionEditBar> bar_;
    std::shared_ptr<UIButton> editButton_;
    std::shared_ptr<UIButton> navigationEditButton_;
};
