#pragma once
#include "platform/ui/SharedSelf.h"
#include "shell/contracts/RefreshType.h"
#include "social/AttentionListViewController.h"

#include <QtCore/QList>

#include <memory>

class NSAttributedString;
class RoleModel;
class VirtualRoleListParam;

// The roles the signed-in user follows, page by page, with the same edit
// mode as the followed users: marked roles are unfollowed in one request.
class AttentionVirtualRoleViewController : public AttentionListViewController,
                                           public SharedSelf<AttentionVirtualRoleViewController> {
public:
    static std::shared_ptr<AttentionVirtualRoleViewController> create();
    ~AttentionVirtualRoleViewController() override;

    static QString titleText();  // "关注的虚拟角色"
    // "<n>个话题", the number in the accent colour.
    static NSAttributedString topicCountText(const QString& rolenum, const UIColor& restColor);

    // Made on first read for the account's user and page 1; kept for the
    // screen's life, its str_num the page of the next request.
    std::shared_ptr<VirtualRoleListParam> virtualRoleListParam();
    const QList<std::shared_ptr<RoleModel>>& virtualRoleArray() const { return virtualRoleArray_; }

    void getVirtualRoleListWithRefreshType(RefreshType refreshType);
    void batchCancelAttention() override;
    // Unfollows one role; on success the record itself leaves the rows.
    void cancelAttentionVirtualRole(const std::shared_ptr<RoleModel>& role, const IndexPath& indexPath);

    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;

protected:
    AttentionVirtualRoleViewController();

    QString listTitle() const override { return titleText(); }
    void loadPage(qint64 page, RefreshType refreshType) override;
    void clearMarks() override;
    qint64 markedCount() const override;
    void cancelRowOfCell(UITableViewCell& cell) override;

private:
    // Sends the unfollow of `ids` (comma-joined); `done` runs on a success.
    void sendUnfollow(const QString& ids, std::function<void(AttentionVirtualRoleViewController&)> done);

    std::shared_ptr<VirtualRoleListParam> virtualRoleListParam_;
    QList<std::shared_ptr<RoleModel>> virtualRoleArray_;
};
