#pragma once
#include "platform/ui/LinkLabel.h"
#include "platform/ui/SharedSelf.h"
#include "shell/bases/BaseTableViewController.h"
#include "shell/contracts/RefreshType.h"

#include <QtCore/QList>

class ApproveLetterGroupModel;
class ApproveLetterListByUserParam;

// The signed-in user's approval letters, one row per day. Names in a row
// are links: a sender's opens that user's space, a role's the role's page.
// Paging counts every day group received, the empty ones too; only groups
// with letters become rows.
class MineApprovalLetterViewController : public BaseTableViewController,
                                         public LinkLabelDelegate,
                                         public SharedSelf<MineApprovalLetterViewController> {
public:
    static std::shared_ptr<MineApprovalLetterViewController> create();
    ~MineApprovalLetterViewController() override;

    static QString titleText();     // "认可信"
    static QString lastPageText();  // "已经到了最后一页"

    QList<std::shared_ptr<ApproveLetterGroupModel>>& approvalTempLetters() { return approvalTempLetters_; }
    QList<std::shared_ptr<ApproveLetterGroupModel>>& approvalLetters() { return approvalLetters_; }
    // Made on first use for the signed-in account; kept for the screen's life.
    std::shared_ptr<ApproveLetterListByUserParam> approveLetterListByUserParam();

    void viewDidLoad() override;
    void pullRefresh(qint64 page) override;
    void pushRefresh(qint64 page) override;
    // A replace empties both lists.
    void getApproveLetterListWithRefreshType(RefreshType refreshType);

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;

    // The link label's calls, for attributedLabel:didSelectLinkWithAddress:
    // and attributedLabel:didLongPressLinkWithAddress:atPoint: (which does nothing).
    void linkLabelDidSelectLink(LinkLabel& label, const QVariant& payload) override;
    void linkLabelDidLongPressLink(LinkLabel& label, const QVariant& payload) override;

protected:
    MineApprovalLetterViewController();

private:
    std::shared_ptr<ApproveLetterGroupModel> groupAt(const IndexPath& indexPath) const;

    QList<std::shared_ptr<ApproveLetterGroupModel>> approvalTempLetters_;
    QList<std::shared_ptr<ApproveLetterGroupModel>> approvalLetters_;
    std::shared_ptr<ApproveLetterListByUserParam> param_;
};
