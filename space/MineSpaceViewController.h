#pragma once
#include "platform/foundation/Lifetime.h"
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UITabBarController.h"
#include "shell/bases/BaseTableViewController.h"
#include "widgets/ADView.h"

#include <QtCore/QList>

#include <vector>

class ADLinkModel;
class GetUserInfoResult;
class MineGroupButton;
class MineSpaceTableViewCell;
class MineSpaceTopView;
class UIButton;

// The Mine tab: the user's header (head icon, name, praise and essence
// counts, settings), a strip of three group buttons with red dots, an ad
// banner, and rows to the approval and invitation letters, private
// messages (with the unread count), system messages and feedback. One
// user-info request each time the tab shows feeds the counts and banner.
class MineSpaceViewController : public BaseTableViewController,
                                public UITabBarControllerDelegate,
                                public ADViewDataSource,
                                public ADViewDelegate,
                                public SharedSelf<MineSpaceViewController> {
public:
    static std::shared_ptr<MineSpaceViewController> create();
    ~MineSpaceViewController() override;

    static constexpr CGFloat kTopHeight = 180;
    static constexpr CGFloat kGroupRowHeight = 110.5;
    static constexpr CGFloat kBannerRowHeight = 100.5;
    static constexpr CGFloat kRowHeight = 50.5;
    static QString approvalLettersTypeName();    // "MineApprovalLetterViewController"
    static QString invitationLettersTypeName();  // "InviteReplayListViewController"
    static QString chatListTypeName();           // "ChatListViewController"
    static QString followListsTypeName();        // "MineAttentionViewController"

    bool isFromTabBar() const { return isFromTabBar_; }
    std::shared_ptr<MineSpaceTopView> topView();
    std::shared_ptr<UIView> groupView();
    std::shared_ptr<MineGroupButton> attendGroupbutton();
    std::shared_ptr<MineGroupButton> roleGroupbutton();
    std::shared_ptr<MineGroupButton> fansGroupbutton();
    std::shared_ptr<ADView> adView();
    std::shared_ptr<GetUserInfoResult> userInfo() const { return userInfo_; }
    const QList<std::shared_ptr<ADLinkModel>>& ads() const { return ads_; }
    std::shared_ptr<UITableView> tempTableView() const { return tempTableView_; }
    QString messageStr() const { return messageStr_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    DelegateAnswer<bool> tabBarControllerShouldSelect(UITabBarController& tabBar,
                                                      UIViewController& controller) override;

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForHeaderInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForFooterInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> estimatedHeightForRowAtIndexPath(UITableView& table,
                                                             const IndexPath& indexPath) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

    DelegateAnswer<QStringList> itemsForADView(ADView& view) override;
    DelegateAnswer<bool> shoudAutoScroll(ADView& view) override;
    Implemented selectedItemIndex(ADView& view, qint64 index) override;

    virtual void attentionGroupClick(UIButton& sender);
    void roleGroupClick(UIButton& sender);
    void fansGroupClick(UIButton& sender);
    void getUserInfo();
    void changeUserInfo();
    virtual void initUserData();
    void loginStateChange();
    // Safe from any thread: the work hops to the main queue.
    void reciveMessage();
    void updateUnreadMessageCount();
    void xiliClick();

protected:
    MineSpaceViewController();
    UITableViewStyle tableViewStyle() const override { return UITableViewStyle::grouped; }

    // ---- What an earlier form of this screen shares with it.
    virtual CGFloat topViewHeight() const { return kTopHeight; }
    // Leading, centred and trailing in the group strip.
    virtual std::vector<std::shared_ptr<MineGroupButton>> groupButtons();
    // Sized for the strip, titled and pictured, with no action yet.
    std::shared_ptr<MineGroupButton> makeGroupButton(const QString& title, const QString& image);
    // Avatar, name, praise badge and essence line; true when signed in.
    bool fillHeader(const QString& signedOutName);
    // Every row starts alike: plain, white, with nothing shown.
    void prepareRow(MineSpaceTableViewCell& cell);
    // The strip and the banner move into whichever cell shows their row and
    // leave a cell that is reused for another row.
    void showGroupStrip(MineSpaceTableViewCell& cell);
    void showBanner(MineSpaceTableViewCell& cell);
    void releaseSharedViews(MineSpaceTableViewCell& cell, bool keepStrip, bool keepBanner);
    void push(const std::shared_ptr<UIViewController>& screen);
    // Made by name, titled when a title is given; nothing while unregistered.
    void pushNamed(const QString& typeName, const QString& title = QString());

private:
    std::shared_ptr<MineGroupButton> makeGroupButton(const QString& title, const QString& image,
                                                     void (MineSpaceViewController::*action)(UIButton&));
    void headerClick();
    void settingClick();

    bool isFromTabBar_ = false;
    std::shared_ptr<MineSpaceTopView> topView_;
    std::shared_ptr<UIView> groupView_;
    std::shared_ptr<MineGroupButton> attendGroupbutton_;
    std::shared_ptr<MineGroupButton> roleGroupbutton_;
    std::shared_ptr<MineGroupButton> fansGroupbutton_;
    std::shared_ptr<ADView> adView_;
    std::shared_ptr<GetUserInfoResult> userInfo_;
    QList<std::shared_ptr<ADLinkModel>> ads_;
    std::shared_ptr<UITableView> tempTableView_;
    QString messageStr_;
    Lifetime observers_;
};
