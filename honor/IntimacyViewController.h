#pragma once
#include "platform/ui/SharedSelf.h"
#include "shell/bases/BaseTableViewController.h"
#include "shell/contracts/RefreshType.h"

#include <QtCore/QList>
#include <QtCore/QSet>

#include <functional>

class IntimacyGroupModel;
class IntimacyListParam;
class IntimacyListResult;
class IntimacyModel;
class UIButton;
class UILabel;
class UpdateIntimacyParam;

// The "亲密度" page: the signed-in user's intimacy with each role, grouped
// by role type, most claimable groups first, and the claims of the four
// rewards the rows ask for. A strip above the list counts what is waiting.
class IntimacyViewController : public BaseTableViewController, public SharedSelf<IntimacyViewController> {
public:
    using CompleteBlock = std::function<void(const std::shared_ptr<IntimacyListResult>& result)>;

    static std::shared_ptr<IntimacyViewController> create();
    ~IntimacyViewController() override;

    static constexpr CGFloat kTipHeight = 20;
    static constexpr CGFloat kHeaderHeight = 40;
    static constexpr CGFloat kRowHeight = 136;

    static QString titleText();     // "亲密度"
    static QString lastPageText();  // "已到最后一页"
    static QString tipText(qint64 count);

    QList<std::shared_ptr<IntimacyGroupModel>>& intimacysArray() { return intimacysArray_; }
    std::shared_ptr<IntimacyListParam> intimacyListParam();
    qint64 relationCont() const { return relationCont_; }
    UILabel* tipLabel() const { return tipLabel_.get(); }
    UIButton* tipButton() const { return tipButton_.get(); }

    void loadView() override;
    void viewDidLoad() override;
    void pullRefresh(qint64 page) override;
    void pushRefresh(qint64 page) override;
    void getIntimacyListtWithRefreshType(RefreshType refreshType);
    void updateData();

    // Sends a relation or red-name claim; on success lowers the count, then
    // runs `complete`. A refusal or a failure runs nothing.
    void updateIntimacyWithParam(const std::shared_ptr<UpdateIntimacyParam>& param, CompleteBlock complete);
    void alertIntimacyViewWithRoleImageUrl(const QString& url, const QString& name);
    void tipButtonClick();

    // The claims a row asks for.
    void claimRelation(const std::shared_ptr<IntimacyModel>& row, const QString& relation);
    void claimRedName(const std::shared_ptr<IntimacyModel>& row);
    void claimJunior(const std::shared_ptr<IntimacyModel>& row);
    void claimSenior(const std::shared_ptr<IntimacyModel>& row);
    void openRole(const std::shared_ptr<IntimacyModel>& row);

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForHeaderInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    DelegateAnswer<std::shared_ptr<UIView>> viewForHeaderInSection(UITableView& table,
                                                                   qint64 section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented didEndDisplayingCell(UITableView& table, UITableViewCell& cell,
                                     const IndexPath& indexPath) override;

protected:
    IntimacyViewController();

private:
    enum class Reward { relation, junior, senior, redName };
    // One claim per role and reward at a time.
    bool beginClaim(const std::shared_ptr<IntimacyModel>& row, Reward reward);
    void endClaim(const QString& key) { claimsInFlight_.remove(key); }
    static QString claimKey(const std::shared_ptr<IntimacyModel>& row, Reward reward);
    void claimLevel(const std::shared_ptr<IntimacyModel>& row, bool senior);
    std::shared_ptr<IntimacyGroupModel> groupOf(const std::shared_ptr<IntimacyModel>& row) const;
    void lowerCount();
    // The claim with a step that runs on any outcome, before the rest.
    void updateIntimacy(const std::shared_ptr<UpdateIntimacyParam>& param, CompleteBlock complete,
                        std::function<void()> settled);

    QList<std::shared_ptr<IntimacyGroupModel>> intimacysArray_;
    std::shared_ptr<IntimacyListParam> intimacyListParam_;
    qint64 relationCont_ = 0;
    std::shared_ptr<UILabel> tipLabel_;
    std::shared_ptr<UIButton> tipButton_;
    QSet<QString> claimsInFlight_;
};
