#pragma once
#include "platform/foundation/Lifetime.h"
#include "shell/BaseTableViewController.h"

#include <QtCore/QStringList>

class MineSpaceTopView;
class UIButton;
class UISegmentedControl;

// The own space with its lists inside: under the user's header a strip of
// four groups ("参与", "荣誉", "关注", "粉丝"), and under the first and
// third a second strip with two options (answered or asked questions;
// followed roles or followed users). The rows of the chosen list fill the
// table below.
class MineSpaceViewControllerBack : public BaseTableViewController {
public:
    static std::shared_ptr<MineSpaceViewControllerBack> create();
    ~MineSpaceViewControllerBack() override;

    // The groups, in strip order from 1; 0 before the first switch.
    enum GroupType : quint64 { groupNone = 0, groupJoin = 1, groupHonor = 2, groupAttention = 3, groupFans = 4 };
    // Options of "参与" and "关注", as the option buttons' tags.
    enum OptionType : quint64 { joinAsked = 1001, joinAnswered = 1002, attentionRoles = 2001, attentionUsers = 2002 };
    // Which list the table shows.
    enum class ShownList { none, asked, answered, honors, roles, users, invitations };

    static constexpr CGFloat kTopHeight = 150;
    static constexpr CGFloat kStripHeight = 44;
    static constexpr CGFloat kSegmentHeight = 43;
    static constexpr int kGroupButtonTagBase = 3000;
    static constexpr double kIndicatorSeconds = 0.2;
    static constexpr CGFloat kQuestionRowHeight = 120;
    static constexpr CGFloat kRowHeight = 64;
    static QString loginTipText();  // "问趣岛"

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
    DelegateAnswer<std::shared_ptr<UIView>> viewForHeaderInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    MineSpaceViewControllerBack();

private:
    std::shared_ptr<MineSpaceViewControllerBack> self() {
        return std::static_pointer_cast<MineSpaceViewControllerBack>(shared_from_this());
    }
    // The list for the current group and option.
    ShownList listForCurrentChoice() const;
    qint64 countOf(ShownList list) const;
    void buildHeaderContentView();
    std::shared_ptr<UIView> makeOptionView(const QString& leftTitle, quint64 leftTag, const QString& rightTitle,
                                           quint64 rightTag, void (MineSpaceViewControllerBack::*action)(UIButton&),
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
    Lifetime observers_;
};
