#pragma once
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "roles/earlier/views/ImpressionHeaderViewDelegate.h"
#include "shell/bases/BaseViewController.h"
#include "shell/contracts/VirtualRoleInfoScreen.h"

#include <QtCore/QList>

class CategoryHeaderView;
class DescriptionHeaderView;
class ImpressionHeaderView;
class ImpressionModel;
class TopInfoViewHeaderView;
class UIButton;
class UILabel;
class UINavigationController;
class UITableView;
class UITableViewHeaderFooterView;
class VirtualRoleInfoModel;

// The older layout of a role's page: four section headers in a table (the
// role with its sign-in ring, the impressions, the category, the
// introduction) under floating back and follow buttons, and a fixed bar
// that opens the questions about the role. No screen opens it.
class VirtualRoleInfoViewControllerBack : public BaseViewController,
                                          public VirtualRoleInfoScreen,
                                          public UITableViewDataSource,
                                          public UITableViewDelegate,
                                          public ImpressionHeaderViewDelegate,
                                          public UIAlertViewDelegate,
                                          public SharedSelf<VirtualRoleInfoViewControllerBack> {
public:
    static std::shared_ptr<VirtualRoleInfoViewControllerBack> create();
    ~VirtualRoleInfoViewControllerBack() override;
    static void registerTypes();

    static constexpr CGFloat kBottomBarHeight = 50;
    static constexpr double kShortToastTime = 0.5;    // the badge and supported toasts
    static constexpr double kRefusalToastTime = 1.5;  // the server's message on a refused save
    static constexpr double kSignInToastTime = 1.0;

    // ---- Opener.
    QString virtualRoleId() const { return virtualRoleId_; }
    void setVirtualRoleId(const QString& roleId) override { virtualRoleId_ = roleId; }
    QString virtualRoleName() const { return virtualRoleName_; }
    void setVirtualRoleName(const QString& roleName) override { virtualRoleName_ = roleName; }

    // ---- State and views. The headers are made on first use and kept.
    const std::shared_ptr<VirtualRoleInfoModel>& virtualInfo() const { return virtualInfo_; }
    std::shared_ptr<UITableView> tableView();
    std::shared_ptr<TopInfoViewHeaderView> topInfoView();
    std::shared_ptr<ImpressionHeaderView> impressionView();
    std::shared_ptr<CategoryHeaderView> categoryView();
    std::shared_ptr<DescriptionHeaderView> descView();
    UILabel* bottomLabel() const { return bottomLabel_.get(); }
    UIButton* attentionButton() const { return attentionButton_.get(); }
    UIButton* backButton() const { return backButton_.get(); }
    UIButton* bottomBar() const { return bottomBar_.get(); }

    // ---- Operations.
    void getVirtualRoleInfoWithRoleId(const QString& roleId);
    // Offered for a caller; the page itself never asks for the list alone.
    void getImpressionList();
    void addImpression();
    void saveImpressionWithName(const QString& name);
    void signInAction();
    void attentionVirtualRoleAcction();
    void bottomViewClick();
    void back();

    // ---- Screen.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // ---- Table: four sections of headers only.
    qint64 numberOfRowsInSection(UITableView&, qint64) override { return 0; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const IndexPath&) override {
        return nullptr;
    }
    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView&) override { return 4; }
    DelegateAnswer<CGFloat> heightForHeaderInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<std::shared_ptr<UIView>> viewForHeaderInSection(UITableView& table,
                                                                   qint64 section) override;

    // ---- Impressions and the name alert.
    void impressionHeaderView(ImpressionHeaderView& header, qint64 selectedIndex) override;
    Implemented alertView(UIAlertView& alertView, int clickedButtonAtIndex) override;

protected:
    VirtualRoleInfoViewControllerBack();

private:
    // Section's kept header given the record; null past section 3.
    UITableViewHeaderFooterView* filledHeader(qint64 section);
    void showImpressions(const QList<std::shared_ptr<ImpressionModel>>& list);
    void showFollowState();
    void buildBottomBar();
    void buildFloatingButtons();

    QString virtualRoleId_;
    QString virtualRoleName_;
    std::shared_ptr<VirtualRoleInfoModel> virtualInfo_;
    std::shared_ptr<UITableView> tableView_;
    std::shared_ptr<TopInfoViewHeaderView> topInfoView_;
    std::shared_ptr<ImpressionHeaderView> impressionView_;
    std::shared_ptr<CategoryHeaderView> categoryView_;
    std::shared_ptr<DescriptionHeaderView> descView_;
    std::shared_ptr<UIButton> bottomBar_;
    std::shared_ptr<UILabel> bottomLabel_;
    std::shared_ptr<UIButton> backButton_;
    std::shared_ptr<UIButton> attentionButton_;
    std::weak_ptr<UINavigationController> stack_;
};
