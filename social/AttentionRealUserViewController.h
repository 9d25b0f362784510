#pragma once
#include "platform/ui/SharedSelf.h"
#include "shell/contracts/RefreshType.h"
#include "social/AttentionListViewController.h"

#include <QtCore/QList>

#include <memory>

class AttentionUserListParam;
class AttentionUserModel;

// The users the signed-in user follows, page by page. An edit mode (from
// the "编辑" button of the screen's own navigation item) marks rows and
// unfollows the marked users in one request from the bottom bar.
class AttentionRealUserViewController : public AttentionListViewController,
                                        public SharedSelf<AttentionRealUserViewController> {
public:
    static std::shared_ptr<AttentionRealUserViewController> create();
    ~AttentionRealUserViewController() override;

    static QString titleText();  // "关注的用户"

    // ---- Properties.
    // Made on first read for the account's user and page 1; kept for the
    // screen's life, its str_num the page of the next request.
    std::shared_ptr<AttentionUserListParam> attentionUserListParam();
    const QList<std::shared_ptr<AttentionUserModel>>& userArray() const { return userArray_; }

    void getAttentionUserListWithRefreshType(RefreshType refreshType);
    void batchCancelAttention() override;
    // Unfollows one user; on success the record itself leaves the rows.
    void cancelAttentionUser(const std::shared_ptr<AttentionUserModel>& model, const IndexPath& indexPath);

    // ---- Table.
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;

protected:
    AttentionRealUserViewController();

    QString listTitle() const override { return titleText(); }
    void loadPage(qint64 page, RefreshType refreshType) override;
    void clearMarks() override;
    qint64 markedCount() const override;
    void cancelRowOfCell(UITableViewCell& cell) override;

private:
    std::shared_ptr<AttentionUserListParam> attentionUserListParam_;
    QList<std::shared_ptr<AttentionUserModel>> userArray_;
};
