#pragma once
#include "shell/bases/ContentViewController.h"
#include "shell/contracts/RefreshType.h"

#include <QtCore/QList>

#include <functional>
#include <memory>
#include <optional>

class DynamicListParam;
class DynamicModel;
class ExtensionUILabel;
class LoginDynamicListResult;
class LogoutDynamicCell;
class Notification;
class PageParam;
class Record;
class RoleModel;

// The common work of the attention feeds (the general one, the followed
// users' and the followed roles'): kind 0 lists what happened around what
// the user follows (DynamicModel records, cached for the next start), kind
// 1 recommends roles to follow (RoleModel records). The kind is worked out
// afresh on every read; the screens differ only in the hooks below.
class AttentionFeedViewController : public ContentViewController {
public:
    ~AttentionFeedViewController() override;

    static constexpr quint64 kActivityKind = 0;
    static constexpr quint64 kRoleKind = 1;
    static constexpr int kCacheLimit = 40;
    static constexpr double kRefillDelay = 0.2;
    static constexpr CGFloat kEstimatedRowHeight = 100;
    static QString recommendHeaderText() { return QStringLiteral("您还没有关注的角色，推荐关注"); }
    static QString failureText() { return QStringLiteral("网络连接中断"); }
    static QString lastPageText() { return QStringLiteral("已到最后一页"); }
    // Template keys of the measuring rows.
    static QString logoutTemplateKey() { return QStringLiteral("DynamicTypeLogout"); }
    static QString answerTemplateKey() { return QStringLiteral("AttentionOtherUserKey"); }

    // 0 or 1, recomputed and stored on every read.
    quint64 currentDynamicType();
    // The shown records; made at first use, from the screen's cache when
    // the kind is 0 then.
    QList<std::shared_ptr<Record>>& dynamics();
    // The role list's header, made once.
    std::shared_ptr<ExtensionUILabel> tableHeaderView();
    virtual QString cacheKey() const = 0;

    void viewDidLoad() override;
    void pullRefresh(qint64 page) override;
    void pushRefresh(qint64 page) override;
    void LoginStateChange(const Notification& notification);

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    using ActivityReply = std::function<void(const std::shared_ptr<LoginDynamicListResult>& result)>;
    using Failure = std::function<void()>;

    AttentionFeedViewController() = default;

    // ---- What sets the screens apart.
    // Kind 0 while this holds.
    virtual bool activityKindNow() const = 0;
    // The request record with the current account's id.
    virtual std::shared_ptr<PageParam> pageParam() = 0;
    // Sends the kind 0 request.
    virtual void sendActivityRequest(ActivityReply reply, Failure failure) = 0;
    // Loads the kind 1 list (loadRoleListWith, or something of its own).
    virtual void loadRoleList(RefreshType refreshType) = 0;
    // A record about to be shown or measured.
    virtual void markShown(DynamicModel&) {}
    // Followed users: their answers get their own row, their failures a
    // toast, and a kind 0 load clears the footer view as well.
    virtual bool followsUsers() const { return false; }
    // A tapped row refills itself later; otherwise the table reloads.
    virtual bool refillsTappedRow() const { return true; }
    // A role row's extra wiring (its picture's tap).
    virtual void wireRoleRow(LogoutDynamicCell&, const std::shared_ptr<RoleModel>&) {}

    // Loads one page.
    void loadPage(RefreshType refreshType);
    // The recommended roles by "v163/question/dynamicList.htm"; nothing cached.
    void loadRoleListWith(const std::shared_ptr<DynamicListParam>& param, RefreshType refreshType);
    // Pushes the role's page, made by name.
    void openRolePage(const RoleModel& role);

    std::shared_ptr<AttentionFeedViewController> feedSelf() {
        return std::static_pointer_cast<AttentionFeedViewController>(shared_from_this());
    }

private:
    void loadActivity(RefreshType refreshType);
    std::shared_ptr<Record> recordAt(qint64 section);
    bool showsAsAnswer(const DynamicModel& model) const;
    CGFloat measure(UITableView& table, const QString& key,
                    const std::function<std::shared_ptr<UITableViewCell>()>& make,
                    const std::function<void(UITableViewCell&)>& fill);
    void follow(const std::shared_ptr<RoleModel>& role);

    quint64 currentDynamicType_ = kActivityKind;
    std::optional<QList<std::shared_ptr<Record>>> dynamics_;
    std::shared_ptr<ExtensionUILabel> tableHeaderView_;
    Lifetime observers_;
};
