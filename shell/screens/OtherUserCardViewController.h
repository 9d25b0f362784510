#pragma once
#include "shell/bases/BaseTableViewController.h"
#include "shell/contracts/OtherUserCardScreen.h"
#include "shell/contracts/RefreshType.h"

class DraggableModalTransitionAnimator;
class OtherUserCardHeaderView;
class UIView;

// A list of another user's data shown as a rounded card over the dimmed
// screen that presented it: the view is black at half alpha, the table sits
// in a container 20 pt in from the sides, 80 pt below the top and 40 pt above
// the bottom, and a tap on the dimmed margin dismisses the card. The
// dismiss handler runs once the card has disappeared.
//
// The card's header shows the user; its list of one section, one record a
// row, pages as every list does, starting as the card opens; at the last
// page a pull-up shows lastPageText() for 2.0 s in the middle of the screen
// and ends refreshing. Subclasses give the header, the request and the rows.
class OtherUserCardViewController : public BaseTableViewController, public OtherUserCardScreen {
public:
    ~OtherUserCardViewController() override;

    static constexpr CGFloat kCardSideInset = 20;
    static constexpr CGFloat kCardTopInset = 80;
    static constexpr CGFloat kCardBottomInset = 40;
    static constexpr CGFloat kCardCornerRadius = 10;
    static constexpr double kDimAlpha = 0.5;
    static QString lastPageText();  // "已经到了最后一页"

    // The transition its opener installs: no dragging, bounce, the screen
    // behind kept at alpha and scale 1, 0.7 s, from the bottom, with the
    // card's list as content scroll view. Keep it while the card is up.
    static std::shared_ptr<DraggableModalTransitionAnimator> makeTransition(
        const std::shared_ptr<OtherUserCardViewController>& card);

    // ---- OtherUserCardScreen.
    QString otherUserId() const override { return otherUserId_; }
    void setOtherUserId(const QString& userId) override { otherUserId_ = userId; }
    std::shared_ptr<GetOtherUserInfoResult> userInfo() const override { return userInfo_; }
    void setUserInfo(const std::shared_ptr<GetOtherUserInfoResult>& userInfo) override {
        userInfo_ = userInfo;
    }
    void setDismissHandler(std::function<void()> handler) override { dismissHandler_ = std::move(handler); }
    std::shared_ptr<UIScrollView> scrollView() const override;

    // The card around the list; null before the view loads.
    std::shared_ptr<UIView> containerView() const { return containerView_; }
    // The full-screen view behind the card whose tap dismisses it.
    std::shared_ptr<UIView> backdropView() const { return backdropView_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    void pullRefresh(qint64 page) override;
    void pushRefresh(qint64 page) override;

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;

protected:
    OtherUserCardViewController();

    // The header over the list, given the user as the view loads.
    virtual std::shared_ptr<OtherUserCardHeaderView> cardHeaderView() = 0;
    // Asks for page `page`.
    virtual void loadCardPage(qint64 page, RefreshType refreshType) = 0;
    virtual qint64 cardRowCount() const = 0;
    // A row of the table showing record `row`.
    virtual std::shared_ptr<UITableViewCell> cardCellForRow(UITableView& table, qint64 row) = 0;

private:
    QString otherUserId_;
    std::shared_ptr<GetOtherUserInfoResult> userInfo_;
    std::function<void()> dismissHandler_;
    std::shared_ptr<UIView> containerView_;
    std::shared_ptr<UIView> backdropView_;
};
