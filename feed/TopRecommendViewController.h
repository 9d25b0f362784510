#pragma once
#include "platform/ui/SharedSelf.h"
#include "shell/bases/ContentViewController.h"
#include "shell/contracts/RefreshType.h"

#include <QtCore/QList>

#include <memory>
#include <optional>

class DynamicListParam;
class ExtensionUILabel;
class Notification;
class RecommendRoleCell;
class RecommentAnswerCell;
class Record;
class RoleModel;
class TopRecommentQuestionListParam;

// The home tab's first column ("推荐"). Signed in (mode 1): recommended
// questions and answers, with three roles to follow drawn from a pool and
// placed after the fifth item. Signed out (mode 2): roles to follow under a
// line telling the user they follow none yet. No paging: every pull asks
// page 1 again.
class TopRecommendViewController : public ContentViewController,
                                   public SharedSelf<TopRecommendViewController> {
public:
    static std::shared_ptr<TopRecommendViewController> create();
    ~TopRecommendViewController() override;

    static constexpr quint64 kLoggedInFeed = 1;
    static constexpr quint64 kLoggedOutRoles = 2;
    static constexpr int kInsertAt = 5;
    static constexpr int kInsertedRoles = 3;
    static QString cacheKey();  // "KGetTopRecommend"

    quint64 currentRecommendType() const { return currentRecommendType_; }
    // The signed-in feed: recommended items (RecommentQuestionModel) and
    // roles (RoleModel); at first use what the feed store holds.
    QList<std::shared_ptr<Record>>& questions();
    QList<std::shared_ptr<RoleModel>>& roles() { return roles_; }
    // Roles to draw from; filled only while empty, kept across logins.
    QList<std::shared_ptr<RoleModel>>& recommentAttentionRoles() { return pool_; }
    std::shared_ptr<DynamicListParam> dynamicListParam();
    std::shared_ptr<ExtensionUILabel> tableHeaderView();

    // Three roles drawn at random, each leaving the pool.
    static QList<std::shared_ptr<RoleModel>> randomCreateRecommendRolesWithRoles(
        QList<std::shared_ptr<RoleModel>>& roles);

    UITableViewStyle tableViewStyle() const override { return UITableViewStyle::grouped; }
    void viewDidLoad() override;
    void pullRefresh(qint64 page) override;
    void getRecommendAttentionVirtualRoleList();
    // The first page for the account of the moment.
    static std::shared_ptr<TopRecommentQuestionListParam> recommendQuestionParam();
    // Every load replaces the list, whatever the refresh type.
    void getTopRecommentQuestionListWithParam(const std::shared_ptr<TopRecommentQuestionListParam>& param,
                                              RefreshType refreshType);
    void getLogoutDynamicListRefreshType(RefreshType refreshType);
    void LoginStateChange(const Notification& notification);
    void initUserState();

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    DelegateAnswer<CGFloat> heightForHeaderInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForFooterInSection(UITableView& table, qint64 section) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    TopRecommendViewController();

private:
    std::shared_ptr<Record> itemAt(qint64 section);
    qint64 itemCount();
    void wireRoleRow(RecommendRoleCell& cell);
    void openRolePage(const RoleModel& role);
    void openRoleType(const RoleModel& role);
    void followRole(const std::shared_ptr<RoleModel>& role);
    void followSignedOut(const std::shared_ptr<RoleModel>& role);
    void praise(RecommentAnswerCell& cell);

    quint64 currentRecommendType_ = kLoggedInFeed;
    std::optional<QList<std::shared_ptr<Record>>> questions_;
    QList<std::shared_ptr<RoleModel>> roles_;
    QList<std::shared_ptr<RoleModel>> pool_;
    std::shared_ptr<DynamicListParam> dynamicListParam_;
    std::shared_ptr<ExtensionUILabel> tableHeaderView_;
    Lifetime observers_;
};
