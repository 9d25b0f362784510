#pragma once
#include "platform/foundation/Lifetime.h"
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UITableViewCell.h"
#include "shell/bases/BaseTableViewController.h"
#include "shell/bases/PageCounter.h"
#include "shell/contracts/RefreshType.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <vector>

class AttentionCell;
class AttentionUserListParam;
class AttentionUserModel;
class HonorModel;
class InvitationListParam;
class InvitationModel;
class MineSpaceTopView;
class MyHonorListParam;
class MyQuestionListParam;
class Notification;
class QuestionModel;
class RoleModel;
class UIButton;
class UISegmentedControl;
class VirtualRoleListParam;

// The own space with its lists inside: under the user's header a strip of
// four groups ("参与", "荣誉", "关注", "粉丝"), and under the first and
// third a second strip with two options (answered or asked questions;
// followed roles or followed users). The rows of the chosen list fill the
// table below.
class MineSpaceViewControllerBack : public BaseTableViewController,
                                    public UITableViewCellSwipeDelegate,
                                    public SharedSelf<MineSpaceViewControllerBack> {
public:
    static std::shared_ptr<MineSpaceViewControllerBack> create();
    ~MineSpaceViewControllerBack() override;

    // The groups, in strip order from 1; 0 before the first switch.
    enum GroupType : quint64 {
        groupNone = 0,
        groupJoin = 1,
        groupHonor = 2,
        groupAttention = 3,
        groupFans = 4
    };
    // Options of "参与" and "关注", as the option buttons' tags.
    enum OptionType : quint64 {
        joinAsked = 1001,
        joinAnswered = 1002,
        attentionRoles = 2001,
        attentionUsers = 2002
    };
    // Which list the table shows.
    enum class ShownList { none, asked, answered, honors, roles, users, invitations };

    static constexpr CGFloat kTopHeight = 150;
    static constexpr CGFloat kStripHeight = 44;
    static constexpr CGFloat kSegmentHeight = 43;
    static constexpr int kGroupButtonTagBase = 3000;
    static constexpr double kIndicatorSeconds = 0.2;
    static constexpr CGFloat kQuestionRowHeight = 120;
    static constexpr CGFloat kRowHeight = 64;
    static QString loginTipText();        // "问趣岛"
    static QString lastPageText();        // "已到最后一页"
    static QString unfollowText();        // "取消关注"
    static QString unfollowFailedText();  // "取消关注失败"
    static constexpr float kLastPageToastSeconds = 0.2f;

    quint64 currentGroupType() const { return currentGroupType_; }
    quint64 joinGroupSelectedType() const { return joinGroupSelectedType_; }
    quint64 attentionGroupSelectedType() const { return attentionGroupSelectedType_; }
    std::shared_ptr<MineSpaceTopView> topView() const { return topView_; }
    std::shared_ptr<UIView> headerContentView() const { return headerContentView_; }
    std::shared_ptr<UIView> headerOptionView() const { return headerOptionView_; }
    std::shared_ptr<UISegmentedControl> segmentedControl() const { return segmentedControl_; }
    const QStringList& labelTextArray() const { return labelTextArray_; }
    std::shared_ptr<UIView> indicateView() const { return indicateView_; }
    std::shared_ptr<UIButton> selectedGroupButton() const { return selectedGroupButton_.lock(); }
    std::shared_ptr<UIView> joinOptionView() const { return joinOptionView_; }
    std::shared_ptr<UIView> attentionOptionView() const { return attentionOptionView_; }
    std::shared_ptr<UIButton> anwserButton() const { return anwserButton_; }
    std::shared_ptr<UIButton> initiatorButton() const { return initiatorButton_; }
    std::shared_ptr<UIButton> virtualButton() const { return virtualButton_; }
    std::shared_ptr<UIButton> realButton() const { return realButton_; }
    std::shared_ptr<UIButton> joinSelectedButton() const { return joinSelectedButton_.lock(); }
    std::shared_ptr<UIButton> attentionSelectedButton() const { return attentionSelectedButton_.lock(); }
    std::shared_ptr<UITableView> tempTableView() const { return tempTableView_; }
    // The list the table showed when last asked for its rows.
    ShownList tempDataArray() const { return tempDataArray_; }

    // ---- The six lists, each made empty on first use, with its request
    // (made for the account then and page 1), last-page flag and page.
    QList<std::shared_ptr<QuestionModel>>& faQiDataArray() { return faqi_.rows; }
    QList<std::shared_ptr<QuestionModel>>& huiFuDataArray() { return huifu_.rows; }
    QList<std::shared_ptr<HonorModel>>& honorDataArray() { return honor_.rows; }
    QList<std::shared_ptr<RoleModel>>& xuNiJueSeDataArray() { return roles_.rows; }
    QList<std::shared_ptr<AttentionUserModel>>& zhenShiYongHuDataArray() { return users_.rows; }
    QList<std::shared_ptr<InvitationModel>>& fenSiDataArray() { return fans_.rows; }
    std::shared_ptr<MyQuestionListParam> myQuestionFaqiListParam();
    std::shared_ptr<MyQuestionListParam> myQuestionHuifuListParam();
    std::shared_ptr<MyHonorListParam> myHonorListParam();
    std::shared_ptr<VirtualRoleListParam> virtualRoleListParam();
    std::shared_ptr<AttentionUserListParam> attentionUserListParam();
    std::shared_ptr<InvitationListParam> invitationListParam();
    bool faqiIsLastPage() const { return faqi_.pages.isLastPage(); }
    bool huifuIsLastPage() const { return huifu_.pages.isLastPage(); }
    bool myHonorIsLastPage() const { return honor_.pages.isLastPage(); }
    bool virtualRoleIsLastPage() const { return roles_.pages.isLastPage(); }
    bool attentionUserIsLastPage() const { return users_.pages.isLastPage(); }
    bool invitationUserIsLastPage() const { return fans_.pages.isLastPage(); }
    qint64 faqiNextPage() const { return faqi_.pages.nextPage(); }
    qint64 huifuNextPage() const { return huifu_.pages.nextPage(); }
    qint64 myHonorNextPage() const { return honor_.pages.nextPage(); }
    qint64 virtualRoleNextPage() const { return roles_.pages.nextPage(); }
    qint64 attentionUserNextPage() const { return users_.pages.nextPage(); }
    qint64 invitationUserNextPage() const { return fans_.pages.nextPage(); }
    // The honour row last tapped.
    std::shared_ptr<HonorModel> selectedHonor() const { return selectedHonor_; }

    void getMyQuestionListFaqiWithRefreshType(RefreshType refreshType);
    void getMyQuestionListHuifuWithRefreshType(RefreshType refreshType);
    void getMyHonorListWithRefreshType(RefreshType refreshType);
    void getVirtualRoleListWithRefreshType(RefreshType refreshType);
    void getAttentionUserListWithRefreshType(RefreshType refreshType);
    void getInvitationListWithRefreshType(RefreshType refreshType);
    // Pull-down: the shown list from its first page.
    void pullRefresh(qint64 page) override;
    // Pull-up: the next page of the shown list (its own page number).
    void pushRefresh(qint64 page) override;
    // The pull-up control with this screen's own handler.
    void addFooter() override;
    void cancelAttentionVirtualRole(const std::shared_ptr<RoleModel>& role, const IndexPath& indexPath);
    void cancelAttentionUser(const std::shared_ptr<AttentionUserModel>& user, const IndexPath& indexPath);
    // The list for the current group and option.
    ShownList listForCurrentChoice() const;
    // The role's page, made by name; nothing when none is registered.
    void openRolePage(const QString& roleId);
    // One accent swipe button with `title`.
    std::vector<std::shared_ptr<UIButton>> rightButtonsWithTitle(const QString& title);
    // A posted honour replaces the selected one in the honour list.
    void honorDataChange(const Notification& notification);
    // The honour's badge: "honour_large" once acquired, else the default
    // badge with each earned star drawn over it; `allFive` tells all five.
    static UIImage badgeImageForHonor(const HonorModel& honor, bool* allFive = nullptr);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void segmentedControlAction(UISegmentedControl& sender);
    void joinOptionGroupClick(UIButton& sender);
    void attentionOptionGroupClick(UIButton& sender);
    // The section header for the current group, then a reload.
    void optionHeaderContentViewSubView();
    // Loads every list of the current group from its first page.
    void initGroupData();

    void getUserInfo();
    void initUserData();
    void changeUserInfo();
    void loginStateChange();

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForHeaderInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<std::shared_ptr<UIView>> viewForHeaderInSection(UITableView& table,
                                                                   qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

    DelegateAnswer<bool> swipeTableCellCanSwipe(UITableViewCell& cell) override;
    DelegateAnswer<bool> swipeTableCellShouldHideOthers(UITableViewCell& cell) override;
    DelegateAnswer<bool> swipeTableCellTappedRightButton(UITableViewCell& cell, int index) override;

protected:
    MineSpaceViewControllerBack();

private:
    template <class Model, class Param>
    struct PagedList {
        QList<std::shared_ptr<Model>> rows;
        std::shared_ptr<Param> param;
        PageCounter pages;
    };
    template <class Model, class Param, class Result, class Send, class Records>
    void loadList(PagedList<Model, Param> MineSpaceViewControllerBack::*list, RefreshType refreshType,
                  Send send, Records records, std::shared_ptr<UIButton> countButton,
                  const QString& countFormat, bool keepOnRefusal);
    // The shown list from its first page.
    void loadFirstPage(ShownList list);
    void loadNextPage(ShownList list);
    bool isLastPageOf(ShownList list) const;
    void honorTapped(const std::shared_ptr<HonorModel>& honor);
    void footerDidBegin();
    qint64 countOf(ShownList list) const;
    void buildHeaderContentView();
    std::shared_ptr<UIView> makeOptionView(const QString& leftTitle, quint64 leftTag,
                                           const QString& rightTitle, quint64 rightTag,
                                           void (MineSpaceViewControllerBack::*action)(UIButton&),
                                           std::shared_ptr<UIButton>& left, std::shared_ptr<UIButton>& right);
    void switchOption(UIButton& sender, std::weak_ptr<UIButton>& chosen, quint64& type);
    void headerClick();
    void settingClick();

    quint64 currentGroupType_ = groupNone;
    quint64 joinGroupSelectedType_ = 0;
    quint64 attentionGroupSelectedType_ = 0;
    std::shared_ptr<MineSpaceTopView> topView_;
    std::shared_ptr<UIView> headerContentView_;
    std::shared_ptr<UIView> headerOptionView_;
    std::shared_ptr<UISegmentedControl> segmentedControl_;
    QStringList labelTextArray_;
    std::shared_ptr<UIView> indicateView_;
    std::weak_ptr<UIButton> selectedGroupButton_;
    std::shared_ptr<UIView> joinOptionView_;
    std::shared_ptr<UIView> attentionOptionView_;
    std::shared_ptr<UIButton> anwserButton_;
    std::shared_ptr<UIButton> initiatorButton_;
    std::shared_ptr<UIButton> virtualButton_;
    std::shared_ptr<UIButton> realButton_;
    std::weak_ptr<UIButton> joinSelectedButton_;
    std::weak_ptr<UIButton> attentionSelectedButton_;
    std::shared_ptr<UITableView> tempTableView_;
    ShownList tempDataArray_ = ShownList::none;
    PagedList<QuestionModel, MyQuestionListParam> faqi_;
    PagedList<QuestionModel, MyQuestionListParam> huifu_;
    PagedList<HonorModel, MyHonorListParam> honor_;
    PagedList<RoleModel, VirtualRoleListParam> roles_;
    PagedList<AttentionUserModel, AttentionUserListParam> users_;
    PagedList<InvitationModel, InvitationListParam> fans_;
    std::shared_ptr<HonorModel> selectedHonor_;
    Lifetime observers_;
};
