#pragma once
#include "platform/foundation/IndexPath.h"
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UICollectionViewDelegate.h"
#include "shell/bases/BaseViewController.h"
#include "shell/contracts/RefreshType.h"
#include "shell/contracts/SelectionRoleScreen.h"

#include <QtCore/QList>

#include <optional>

class HonorGridRefresh;
class HonorModel;
class MyHonorListParam;
class MyHonorListResult;
class UIButton;
class UICollectionView;
class UILabel;

// "荣誉": the roles whose badge the user composed, at most one chosen (the
// slot's role at first). "确定" turns the choice into a role, or none, and
// calls confirmBlock; the opener closes the screen.
class SelectionRoleViewController : public BaseViewController,
                                    public SelectionRoleScreen,
                                    public UICollectionViewDataSource,
                                    public UICollectionViewDelegate,
                                    public SharedSelf<SelectionRoleViewController> {
public:
    static std::shared_ptr<SelectionRoleViewController> create();
    ~SelectionRoleViewController() override;
    static void registerTypes();  // "SelectionRoleViewController"

    static QString titleText();         // "荣誉"
    static QString confirmText();       // "确定"
    static QString cellIdentifier();    // "AttentionCellID"
    static QString headerIdentifier();  // "HeaderIdentifier"
    static constexpr CGFloat kTipHeight = 20;

    std::shared_ptr<RoleModel> selectRole() const override { return selectRole_; }
    void setSelectRole(const std::shared_ptr<RoleModel>& role) override { selectRole_ = role; }
    void setConfirmBlock(ConfirmBlock block) override { confirmBlock_ = std::move(block); }

    std::shared_ptr<UICollectionView> collectionView();
    std::shared_ptr<UILabel> tipLabel();
    // Made on first use for the signed-in user, page 1; only its page changes.
    std::shared_ptr<MyHonorListParam> myHonorListParam();
    const QList<std::shared_ptr<HonorModel>>& honorArray() const { return honorArray_; }
    bool isLastPage() const;
    qint64 nextPage() const;
    const std::optional<IndexPath>& selectedIndexPath() const { return selectedIndexPath_; }
    UIButton* confirmButton() const { return confirmButton_.get(); }

    void viewDidLoad() override;

    void pullRefresh(qint64 page);
    void pushRefresh(qint64 page);
    void endRefresh();
    void getMyHonorAcquireListWithRefreshType(RefreshType refreshType);
    void confirmButtonClick();

    qint64 numberOfItemsInSection(UICollectionView& collectionView, qint64 section) override;
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& collectionView,
                                                                 const IndexPath& indexPath) override;
    Implemented didSelectItemAtIndexPath(UICollectionView& collectionView,
                                         const IndexPath& indexPath) override;

protected:
    SelectionRoleViewController();

private:
    void handleReply(const std::shared_ptr<MyHonorListResult>& result);

    std::shared_ptr<RoleModel> selectRole_;
    ConfirmBlock confirmBlock_;
    std::shared_ptr<UICollectionView> collectionView_;
    std::shared_ptr<UILabel> tipLabel_;
    std::shared_ptr<MyHonorListParam> param_;
    QList<std::shared_ptr<HonorModel>> honorArray_;
    // Honors received since the last first page, composed or not: the last
    // page is told by what the server sent, not by what is kept.
    qint64 received_ = 0;
    std::optional<IndexPath> selectedIndexPath_;
    std::shared_ptr<HonorGridRefresh> refresh_;
    std::shared_ptr<UIButton> confirmButton_;
};
