#pragma once
#include "platform/ui/SharedSelf.h"
#include "shell/bases/ContentViewController.h"

#include <QtCore/QList>

#include <memory>

class FDAlertView;
class GetAttentionResult;
class MoreOptionCard;
class RankDataModel;
class RankView;
class UIView;

// One ranking page (week, month or all time, of users or of roles): the
// first three on a podium in the table's header, the rest as rows. It loads
// once; a head tap opens the role's page or the user's card.
class RankContentViewController : public ContentViewController, public SharedSelf<RankContentViewController> {
public:
    static std::shared_ptr<RankContentViewController> create();
    ~RankContentViewController() override;

    static constexpr CGFloat kColumnWidth = 70;
    static constexpr CGFloat kColumnHeight = 200;
    static constexpr CGFloat kRowHeight = 64;
    static constexpr CGFloat kRowInsetLeft = 100;
    static constexpr double kSecondBarRatio = 0.85;
    static constexpr double kThirdBarRatio = 0.73;
    static constexpr double kSpacePushDelay = 0.1;
    static constexpr float kToastTime = 0.2f;

    // Whose ranking: 1 users, 2 roles (set by the pager).
    quint64 rankType() const { return rankType_; }
    void setRankType(quint64 type) { rankType_ = type; }
    // 0 week, 1 month, 2 all time (set by the pager).
    qint64 selectIndex() const { return selectIndex_; }
    void setSelectIndex(qint64 index) { selectIndex_ = index; }

    QList<std::shared_ptr<RankDataModel>>& rankArray() { return rankArray_; }
    const std::shared_ptr<UIView>& rankContinerView() const { return rankContinerView_; }
    const std::shared_ptr<RankView>& firstRank() const { return firstRank_; }
    const std::shared_ptr<RankView>& secondRank() const { return secondRank_; }
    const std::shared_ptr<RankView>& threeRank() const { return threeRank_; }
    // Made once from the resource; null when none is registered.
    std::shared_ptr<MoreOptionCard> moreOptionView();
    const std::shared_ptr<FDAlertView>& alertView() const { return alertView_; }

    void viewDidLoad() override;
    void getRankData();
    void setHeaderRankData();
    void alertUserInfoViewWithUserId(const QString& userId);
    void getUserInfoWithUserId(const QString& userId);
    void attentionActionWithUserId(const QString& userId);
    void attentionTheUserWithUserId(const QString& userId);

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented willDisplayCell(UITableView& table, UITableViewCell& cell,
                                const IndexPath& indexPath) override;

protected:
    RankContentViewController();

private:
    // The reply handler of a ranking (guarded by this screen's life): each
    // row `read` makes an entry, and the entries are taken.
    template <class Result, class Read>
    auto rankingReply(Read read);
    void takeReply(bool success, QList<std::shared_ptr<RankDataModel>> entries);
    void headerTapped(const std::shared_ptr<RankDataModel>& entry);
    void fillCard(const std::shared_ptr<GetAttentionResult>& result);
    void retitleFollowButton();

    quint64 rankType_ = 0;
    qint64 selectIndex_ = 0;
    QList<std::shared_ptr<RankDataModel>> rankArray_;
    std::shared_ptr<UIView> rankContinerView_;
    std::shared_ptr<RankView> firstRank_, secondRank_, threeRank_;
    std::shared_ptr<MoreOptionCard> moreOptionView_;
    std::shared_ptr<FDAlertView> alertView_;
};
